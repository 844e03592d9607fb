/*
 * Builds the options for a server run inside the game's process, creating the data folder first
 * and deleting the kept state for a new player.
 */
#include "devserver/EmbeddedState.h"

#include <system_error>

namespace pallowin::devserver {

DevServerOptions EmbeddedServerOptions(const std::filesystem::path& dataDir, bool newPlayer) {
  DevServerOptions options;
  options.newPlayer = newPlayer;
  options.statePath = dataDir / kEmbeddedStateFile;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) throw DevServerError("cannot create the data folder '" + dataDir.string() + "': " + ec.message());
  if (newPlayer) {
    // Removing a file that does not exist is no error, so a first start passes.
    std::filesystem::remove(options.statePath, ec);
    if (ec) throw DevServerError("cannot start afresh: '" + options.statePath.string() + "': " + ec.message());
  }
  return options;
}

}  // namespace pallowin::devserver
