/*
 * Builds the clean engine a test runs in and takes it down afterwards. The constructor and the
 * destructor both reset the runtime and the static holders. The wall clock and the log listener
 * installed between them capture the harness, so the destructor removes both before the object
 * goes. Reset leaves the listener, the seed and the folder path as they are.
 */
#include "engine/testing/Harness.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/StaticRegistry.h"
#include "engine/core/Templates.h"
#include "engine/jobs/BackgroundJobs.h"
#include "engine/storage/Storage.h"

namespace engine::testing {
namespace {
// The process id and the counter keep parallel test processes and several harnesses apart; the
// removal clears what an earlier process with the same id left.
std::filesystem::path MakeTempFolder() {
  static std::atomic<int> counter{0};
  auto base = std::filesystem::temp_directory_path() / "pallowin-tests";
  auto path = base / (std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  std::filesystem::create_directories(path);
  return path;
}

std::chrono::milliseconds WriteDelayFromEnvironment() {
  const char* text = std::getenv("PALLOWIN_TEST_WRITE_DELAY_MS");
  return std::chrono::milliseconds(text ? std::strtol(text, nullptr, 10) : 0);
}
}  // namespace

DateTime Harness::DefaultStart() { return DateTime(2026, 1, 5, 9, 0, 0, DateTimeKind::Utc); }

Harness::Harness(std::uint32_t seed) : dataPath_(MakeTempFolder()), seed_(seed), start_(DefaultStart()) {
  Reset();
  listener_ = Debug::AddListener([this](LogLevel level, std::string_view message) {
    logs_.push_back({level, std::string(message)});
  });
}

void Harness::Reset() {
  Runtime::Reset();
  StaticRegistry::ResetAll();
  Random::InitState(seed_);
  BackgroundJobs::SetSettled(true);
  Storage::SetWriteDelayForTesting(WriteDelayFromEnvironment());
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dataPath_, ec)) std::filesystem::remove_all(entry.path(), ec);
  Application::SetPersistentDataPath(dataPath_.string());
  start_ = DefaultStart();
  wallOffset_ = TimeSpan::Zero();
  // Set after ResetAll, because DateTime's reset hook drops the installed clock. With 2.5 s of
  // realtime it reads 09:00:02.5.
  DateTime::SetClock([this] {
    return start_ + TimeSpan::FromSeconds(Runtime::Instance().realtime) + wallOffset_;
  });
  logs_.clear();
}

Harness::~Harness() {
  Debug::RemoveListener(listener_);
  Runtime::Reset();
  StaticRegistry::ResetAll();
  DateTime::SetClock({});
  std::error_code ec;
  std::filesystem::remove_all(dataPath_, ec);
}

// Takes the elapsed realtime off so that the clock reads utcNow at this moment: at 30 s, 12:00:00
// is stored as 11:59:30. Earlier advances are dropped.
void Harness::SetWallClock(DateTime utcNow) {
  start_ = utcNow - TimeSpan::FromSeconds(Runtime::Instance().realtime);
  wallOffset_ = TimeSpan::Zero();
}

bool Harness::HasLog(std::string_view fragment) const {
  for (auto& l : logs_)
    if (l.message.find(fragment) != std::string::npos) return true;
  return false;
}

bool Harness::HasLog(LogLevel level, std::string_view fragment) const {
  for (auto& l : logs_)
    if (l.level == level && l.message.find(fragment) != std::string::npos) return true;
  return false;
}

int Harness::CountLogs(LogLevel level) const {
  int n = 0;
  for (auto& l : logs_)
    if (l.level == level) ++n;
  return n;
}

}  // namespace engine::testing
