#pragma once
// A copy of the stand-in's sample fixtures with the player record edited, for flows that need another player.
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"

namespace pallowin::testing {

inline std::filesystem::path CopyFixtures(const std::filesystem::path& dir,
                                          const std::function<void(nlohmann::json& player)>& edit) {
  namespace fs = std::filesystem;
  fs::create_directories(dir);
  for (const auto& entry : fs::directory_iterator(devserver::DevServerOptions::DefaultFixturesDir()))
    fs::copy_file(entry.path(), dir / entry.path().filename(), fs::copy_options::overwrite_existing);
  nlohmann::json player;
  {
    std::ifstream in(dir / "player.json");
    player = nlohmann::json::parse(in);
  }
  edit(player);
  std::ofstream(dir / "player.json") << player.dump();
  return dir;
}

}  // namespace pallowin::testing
