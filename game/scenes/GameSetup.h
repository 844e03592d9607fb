#pragma once
#include <optional>
#include <string>

namespace OrvaneTeam {

// What the executable was asked for on its command line.
struct LaunchOptions {
  std::string dataDir;
  std::string contentDir;
  // The game server's base address; empty: play against the in-process stand-in server.
  std::string server;
  std::optional<double> quitAfterSeconds;
};

class GameSetup {
 public:
  // Registers every scene (the bootstrap first) and template of the game.
  static void RegisterAll();
  static const LaunchOptions& Options();
  static void SetOptions(LaunchOptions options);
};

}  // namespace OrvaneTeam
