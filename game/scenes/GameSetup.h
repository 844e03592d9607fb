#pragma once
#include <optional>
#include <string>

namespace OrvaneTeam {

// What the executable was asked for on its command line.
struct LaunchOptions {
  std::string dataDir;
  std::string contentDir;
  // The game server's base address as given; empty: play against the in-process stand-in server.
  std::string server;
  // What the clients use: the path-table client's base address (ends in "/") and the typed client's root.
  std::string serverBase;
  std::string apiRoot;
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
