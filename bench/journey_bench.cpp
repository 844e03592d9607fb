// A whole journey of the sample content played by the scripted player, headless on the virtual clock, against
// the in-process stand-in server: how many times faster than real time it plays, over the wall clock and over
// the main thread's CPU time (game time spent waiting for the server's replies counts in the first, not in the
// second, so a slow server never shows as speed), and the main thread's worst frame during it.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "autoplay/AutoPlaySetup.h"
#include "devserver/DevServer.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/testing/Harness.h"
#include "engine/time/DateTime.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"
#include "foundation/Contexts/MainContext.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "home/Adventure/AdventurePanel.h"
#include "scenes/GameSetup.h"

namespace {

using namespace OrvaneTeam;

// CPU seconds of the calling thread.
double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The program started against an in-process stand-in, as the executable starts it; the scripted player plays
// when `autoplay`. The stand-in keeps the machine's time: the home entry's once-a-day offers must agree with it.
void StartAgainstStandIn(engine::testing::Harness& h, pallowin::devserver::DevServer& server, bool autoplay) {
  h.SetWallClock(engine::DateTime::FromUnixTimeSeconds(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count()));
  server.Start(0);
  GameSetup::RegisterAll();
  engine::CurlTransport::Options transport;
  transport.pollWaitMs = 0;
  engine::WebRequest::SetTransport(std::make_shared<engine::CurlTransport>(transport));
  engine::Storage::SetPersistentDataPath(h.dataPath());
  LaunchOptions launch;
  launch.serverBase = server.BaseUrl();
  launch.apiRoot = server.ApiRoot();
  GameSetup::SetOptions(launch);
  engine::Prefs::SetString("TOSAgreed", "True");
  engine::Debug::SetEnabled(false);
  if (autoplay) SetUpAutoPlay();
  engine::SceneManager::LoadScene("Init");
}

void BM_WholeJourney(benchmark::State& state) {
  double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0, worstFrame = 0;
  int journeys = 0;
  for (auto _ : state) {
    engine::testing::Harness h;
    pallowin::devserver::DevServer server;
    StartAgainstStandIn(h, server, true);

    auto& runtime = engine::Runtime::Instance();
    const double startGame = engine::Time::realtimeSinceStartup();
    const auto startWall = std::chrono::steady_clock::now();
    const double startCpu = ThreadCpuSeconds();
    bool sawBattle = false, home = false;
    // Up to an hour of game time at 60 frames a second.
    for (int frame = 0; frame < 60 * 3600 && !home; ++frame) {
      const auto before = std::chrono::steady_clock::now();
      runtime.Step(1.0 / 60.0);
      worstFrame = std::max(worstFrame, std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
      engine::Scene* scene = engine::SceneManager::GetActiveScene();
      if (scene && scene->name() == "Battle") sawBattle = true;
      home = sawBattle && scene && scene->name() == "Home" && engine::FindObjectOfType<AdventurePanel>();
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - startWall).count();
    cpuSeconds += ThreadCpuSeconds() - startCpu;
    gameSeconds += engine::Time::realtimeSinceStartup() - startGame;
    if (home) ++journeys;
    engine::WebRequest::SetTransport(nullptr);
    server.Stop();
  }
  state.counters["x_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["x_cpu_time"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
  state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
  state.counters["worst_frame_ms"] = worstFrame * 1000.0;
  state.counters["journeys"] = benchmark::Counter(journeys, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeJourney)->Unit(benchmark::kSecond)->Iterations(1);

// One frame of the home screen with nobody touching it, after start-up against the in-process stand-in and
// 20 s of game time for the entry popups and downloads to settle.
void BM_IdleHomeFrame(benchmark::State& state) {
  engine::testing::Harness h;
  pallowin::devserver::DevServer server;
  StartAgainstStandIn(h, server, false);
  auto& runtime = engine::Runtime::Instance();
  bool home = false;
  for (int frame = 0; frame < 60 * 600 && !home; ++frame) {
    runtime.Step(1.0 / 60.0);
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    home = scene && scene->name() == "Home" && engine::FindObjectOfType<AdventurePanel>();
  }
  if (!home) {
    state.SkipWithError("the home screen never came");
    return;
  }
  for (int frame = 0; frame < 60 * 20; ++frame) runtime.Step(1.0 / 60.0);
  for (auto _ : state) runtime.Step(1.0 / 60.0);
  state.counters["behaviours_in_update"] =
      static_cast<double>(engine::World::Get().PhaseListSize(engine::World::kUpdateList));
  engine::WebRequest::SetTransport(nullptr);
  server.Stop();
}
BENCHMARK(BM_IdleHomeFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The stand-in answering "game/user" as the game asks for it (the bearer token, every encoding curl can decode
// offered, a kept-alive connection) to `state.range(0)` clients at once, each sending its next request as soon
// as the last is answered: requests a second and the 99th percentile of the round trip.
std::size_t DiscardBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }
std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

std::string SignIn(const std::string& root) {
  CURL* easy = curl_easy_init();
  std::string reply;
  const std::string url = root + "/api/pallowin/auth/google";
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, R"({"serverAuthCode":"bench"})");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, KeepBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &reply);
  curl_easy_perform(easy);
  curl_slist_free_all(headers);
  curl_easy_cleanup(easy);
  const auto at = reply.find("\"accessToken\":\"");
  if (at == std::string::npos) return {};
  const auto from = at + 15;
  return reply.substr(from, reply.find('"', from) - from);
}

void BM_StandInGameUser(benchmark::State& state) {
  pallowin::devserver::DevServer server;
  server.Start(0);
  engine::Debug::SetEnabled(false);
  const std::string token = SignIn(server.ApiRoot());
  if (token.empty()) {
    state.SkipWithError("no sign-in");
    return;
  }
  const int clients = static_cast<int>(state.range(0));
  const std::string url = server.ApiRoot() + "/api/pallowin/game/user";
  const std::string bearer = "Authorization: Bearer " + token;
  constexpr double kSeconds = 3.0;
  std::vector<double> latencies;
  long failures = 0;
  double elapsed = 0;
  for (auto _ : state) {
    std::vector<std::vector<double>> perClient(static_cast<std::size_t>(clients));
    std::vector<long> failed(static_cast<std::size_t>(clients), 0);
    std::vector<std::thread> threads;
    const auto start = std::chrono::steady_clock::now();
    const auto until = start + std::chrono::duration<double>(kSeconds);
    for (int c = 0; c < clients; ++c) {
      threads.emplace_back([&, c] {
        CURL* easy = curl_easy_init();
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
        headers = curl_slist_append(headers, bearer.c_str());
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // as the game's transport offers
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, DiscardBody);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        auto& mine = perClient[static_cast<std::size_t>(c)];
        while (std::chrono::steady_clock::now() < until) {
          const auto before = std::chrono::steady_clock::now();
          long code = 0;
          if (curl_easy_perform(easy) != CURLE_OK ||
              (curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code), code != 200)) {
            ++failed[static_cast<std::size_t>(c)];
            continue;
          }
          mine.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
        }
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
      });
    }
    for (auto& thread : threads) thread.join();
    elapsed += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const auto& mine : perClient) latencies.insert(latencies.end(), mine.begin(), mine.end());
    for (const long f : failed) failures += f;
  }
  server.Stop();
  engine::Debug::SetEnabled(true);
  if (latencies.empty()) {
    state.SkipWithError("no answers");
    return;
  }
  std::sort(latencies.begin(), latencies.end());
  const auto at = [&](double q) { return latencies[static_cast<std::size_t>(q * static_cast<double>(latencies.size() - 1))]; };
  state.counters["req_per_s"] = static_cast<double>(latencies.size()) / elapsed;
  state.counters["p50_ms"] = at(0.50) * 1000.0;
  state.counters["p99_ms"] = at(0.99) * 1000.0;
  state.counters["max_ms"] = latencies.back() * 1000.0;
  state.counters["failures"] = static_cast<double>(failures);
}
BENCHMARK(BM_StandInGameUser)->Arg(50)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
