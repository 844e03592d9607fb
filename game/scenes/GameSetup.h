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
  // The analytics collector's base address; empty: the game server's.
  std::string collectorBase;
  std::optional<double> quitAfterSeconds;
};

class GameSetup {
 public:
  // Registers every scene (the bootstrap first) and template of the game.
  static void RegisterAll();
  static const LaunchOptions& Options();
  static void SetOptions(LaunchOptions options);

  // What a restart of the application means here (the disconnect box after an expired login): as a new start
  // of the process, every persistent manager goes, the first scene loads and signs in again; the save file and
  // the preferences on disk stay.
  static void InstallRestartHandler();
  static void Restart();
};

}  // namespace OrvaneTeam
