#pragma once
#include <filesystem>

#include "devserver/DevServer.h"

namespace pallowin::devserver {

// The stand-in that the game starts in its own process keeps its state beside the client's save, so a start
// continues where the last one stopped.
inline constexpr const char* kEmbeddedStateFile = "StandInState.json";

// The options of the in-process stand-in for the data folder `dataDir`. With `newPlayer` the state kept there is
// dropped and the stand-in starts from the new-player sample, writing its own state over it.
// Throws DevServerError when the old state cannot be removed.
DevServerOptions EmbeddedServerOptions(const std::filesystem::path& dataDir, bool newPlayer);

}  // namespace pallowin::devserver
