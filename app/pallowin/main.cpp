// The game's executable: builds the runtime, loads the bootstrap scene and runs the main loop on the real
// clock until quit, a signal, or --quit-after. Without --server it plays against the stand-in server, started
// in this process on a free loopback port.
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>

#include "PlayerTrace.h"
#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "devserver/DevServer.h"
#include "devserver/EmbeddedState.h"
#include "engine/content/ContentStore.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/time/DateTime.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"
#include "foundation/Data/PlayerDataStorage.h"
#include "scenes/GameSetup.h"

namespace {
std::atomic<bool> stopSignal{false};
void OnSignal(int) { stopSignal = true; }
// The loop's real time as the stand-in's threads may read it; written before every frame.
std::atomic<double> loopSeconds{0};

bool IsWebAddress(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }
std::string WithoutTrailingSlash(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"pallowin: the game client"};
  OrvaneTeam::LaunchOptions options;
  double quitAfter = -1;
  std::string collector;
  bool verbose = false;
  bool acceptTerms = false;
  bool autoplay = false;
  bool newPlayer = false;
  double speed = 1.0;
  cli.add_option("--data-dir", options.dataDir, "Folder for the save file and preferences");
  cli.add_option("--content-dir", options.contentDir, "Folder of the game's content");
  cli.add_option("--server", options.server,
                 "Base address of the game server (default: an in-process stand-in server on loopback)");
  cli.add_option("--collector", collector, "Base address of the analytics collector (default: the game server's)");
  cli.add_option("--quit-after", quitAfter, "Quit after this many seconds of real time")->check(CLI::NonNegativeNumber);
  cli.add_flag("--verbose", verbose, "Keep the engine log on (a development build)");
  cli.add_flag("--accept-terms", acceptTerms, "Agree to the terms of service, as a player taps \"Agree\" on the consent");
  cli.add_flag("--autoplay", autoplay,
               "A scripted player taps what a player would: Start, Next, the first choices, each popup's claim or "
               "close, the way home, a tour of the home screens between journeys, and the next journey while "
               "energy lasts");
  cli.add_flag("--new-player", newPlayer,
               "Start the in-process stand-in afresh from the new-player sample (the progress it kept in the data "
               "folder is dropped): the first-time tutorial plays");
  cli.add_option("--speed", speed, "Run the main loop this many times faster than real time (1 to 1000)")
      ->check(CLI::Range(1.0, 1000.0));
  CLI11_PARSE(cli, argc, argv);
  if (quitAfter >= 0) options.quitAfterSeconds = quitAfter;

  if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
  // One copy of the game per data folder: a second would tear the first one's save and stand-in state.
  const engine::DataFolderLock dataLock = engine::DataFolderLock::Acquire(engine::Storage::PersistentDataPath());
  if (!dataLock) {
    std::cerr << "pallowin: " << dataLock.error() << "; quitting (give this copy its own --data-dir)" << std::endl;
    return 1;
  }
  if (!options.contentDir.empty()) engine::ContentStore::SetRoot(options.contentDir);
  engine::Application::SetDevelopmentBuild(verbose);
  if (acceptTerms) {
    engine::Prefs::SetString("TOSAgreed", "True");
    engine::Prefs::Save();
  }

  std::unique_ptr<pallowin::devserver::DevServer> localServer;
  if (options.server.empty()) {
    try {
      // The stand-in's state lives in the data folder beside the save, so the next start continues this one.
      auto serverOptions =
          pallowin::devserver::EmbeddedServerOptions(engine::Storage::PersistentDataPath(), newPlayer);
      if (!options.contentDir.empty()) serverOptions.contentDir = options.contentDir;
      localServer = std::make_unique<pallowin::devserver::DevServer>(serverOptions);
      localServer->Start(0);
    } catch (const std::exception& e) {
      std::cerr << "pallowin: the stand-in server could not start: " << e.what() << std::endl;
      return 1;
    }
    options.apiRoot = localServer->ApiRoot();
    std::cout << "pallowin: playing against the stand-in server at " << localServer->BaseUrl() << std::endl;
  } else if (newPlayer) {
    std::cerr << "pallowin: --new-player seeds the in-process stand-in and cannot be used with --server" << std::endl;
    return 2;
  } else if (!IsWebAddress(options.server)) {
    std::cerr << "pallowin: --server must be an http:// or https:// address" << std::endl;
    return 2;
  } else {
    options.apiRoot = WithoutTrailingSlash(options.server);
  }
  options.serverBase = options.apiRoot + "/";
  if (!collector.empty() && !IsWebAddress(collector)) {
    std::cerr << "pallowin: --collector must be an http:// or https:// address" << std::endl;
    return 2;
  }
  options.collectorBase = collector.empty() ? options.serverBase : WithoutTrailingSlash(collector) + "/";
  OrvaneTeam::GameSetup::SetOptions(options);

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  OrvaneTeam::GameSetup::RegisterAll();
  OrvaneTeam::GameSetup::InstallRestartHandler();
  PlayerTrace trace(std::cout);
  engine::Runtime::RegisterSystem(engine::Runtime::Phase::EndOfFrame, [&trace] { trace.Look(); });
  if (autoplay) {
    OrvaneTeam::SetUpAutoPlay();
    OrvaneTeam::AutoPlayer::Instance().onTap = [&trace](const std::string& rule, const std::string& object) {
      trace.Say("  tap: " + object + " (" + rule + ")");
    };
    OrvaneTeam::AutoPlayer::Instance().onTourStep = [&trace](const std::string& tour, const std::string& step,
                                                            bool done) { trace.TourStep(tour, step, done); };
  }
  auto& runtime = engine::Runtime::Instance();
  if (speed > 1.0) {
    // Sped up, the device's clock runs with the loop, as it does under the test harness: a guard that counts wall
    // time between two requests (the shop's posts) sees the same interval the game waited.
    const engine::DateTime start = engine::DateTime::UtcNow();
    engine::DateTime::SetClock(
        [start, &runtime] { return start + engine::TimeSpan::FromSeconds(runtime.realtime); });
    // The in-process stand-in keeps the same time, or it would count energy, tokens and days on the machine's
    // clock while the game lives N times faster.
    if (localServer) {
      localServer->SetClock([start = std::chrono::system_clock::now()] {
        return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::duration<double>(loopSeconds.load(std::memory_order_relaxed)));
      });
    }
  }
  engine::SceneManager::LoadScene(0);

  auto started = std::chrono::steady_clock::now();
  runtime.RunRealtime(
      [&] {
        loopSeconds.store(runtime.realtime, std::memory_order_relaxed);
        if (stopSignal) return true;
        if (!options.quitAfterSeconds) return false;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() >=
               *options.quitAfterSeconds;
      },
      speed);
  // The quit callbacks have asked for a save; let it reach the disk before the process ends.
  OrvaneTeam::PlayerDataStorage::WaitForWrites();
  std::cout << "pallowin: stopped after " << engine::Time::frameCount() << " frames";
  if (autoplay)
    std::cout << "; " << trace.days() << " days, " << trace.waves() << " waves, " << trace.victories()
              << " victories, " << trace.defeats() << " defeats, "
              << OrvaneTeam::AutoPlayer::Instance().tourSteps() << " tour steps, " << trace.refusedStarts()
              << " refused starts";
  if (autoplay && trace.journeyWallSeconds() > 0)
    std::cout << "; journeys played " << trace.journeyGameSeconds() / trace.journeyWallSeconds()
              << "x real time (" << trace.journeyGameSeconds() << " s of loop time in " << trace.journeyWallSeconds()
              << " s)";
  std::cout << std::endl;
  // Close the client's kept-alive connections first, so the server's workers end at once.
  engine::WebRequest::SetTransport(nullptr);
  if (localServer) localServer->Stop();
  return 0;
}
