// The game's executable: builds the runtime, loads the bootstrap scene and runs the main loop on the real
// clock until quit, a signal, or --quit-after.
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>

#include "engine/content/ContentStore.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"
#include "scenes/GameSetup.h"

namespace {
std::atomic<bool> stopSignal{false};
void OnSignal(int) { stopSignal = true; }
}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"pallowin: the game client"};
  OrvaneTeam::LaunchOptions options;
  double quitAfter = -1;
  cli.add_option("--data-dir", options.dataDir, "Folder for the save file and preferences");
  cli.add_option("--content-dir", options.contentDir, "Folder of the game's content");
  cli.add_option("--server", options.server,
                 "Base address of the game server (default: an in-process stand-in server on loopback)");
  cli.add_option("--quit-after", quitAfter, "Quit after this many seconds of real time")->check(CLI::NonNegativeNumber);
  CLI11_PARSE(cli, argc, argv);
  if (quitAfter >= 0) options.quitAfterSeconds = quitAfter;

  if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
  if (!options.contentDir.empty()) engine::ContentStore::SetRoot(options.contentDir);
  OrvaneTeam::GameSetup::SetOptions(options);

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  OrvaneTeam::GameSetup::RegisterAll();
  auto& runtime = engine::Runtime::Instance();
  if (engine::SceneManager::sceneCountInBuildSettings() > 0) {
    engine::SceneManager::LoadScene(0);
  } else {
    engine::Debug::LogWarning("No scene is registered; running an empty loop");
  }

  auto started = std::chrono::steady_clock::now();
  runtime.RunRealtime([&] {
    if (stopSignal) return true;
    if (!options.quitAfterSeconds) return false;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() >=
           *options.quitAfterSeconds;
  });
  std::cout << "pallowin: stopped after " << engine::Time::frameCount() << " frames" << std::endl;
  return 0;
}
