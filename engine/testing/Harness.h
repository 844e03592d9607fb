#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/time/DateTime.h"
#include "engine/time/Runtime.h"

namespace engine::testing {

// A fresh engine for one test: a new runtime on the virtual clock, every static holder reset, a temporary data
// folder, a seeded random source, a wall clock that starts at a fixed date and runs with the virtual clock,
// and a record of every log line. Background jobs are settled (engine/jobs): a file write started in a frame
// has finished by the end of that frame, so no outcome depends on the speed of the disk or the CPU.
// PALLOWIN_TEST_WRITE_DELAY_MS=<n> in the environment slows every file write by n ms, to show that.
class Harness {
 public:
  explicit Harness(std::uint32_t seed = 12345);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // Back to the state of a fresh harness (runtime, statics, random source, clocks, log, an empty data folder),
  // so that one harness can serve many independent runs, as a fuzz target does.
  void Reset();

  Runtime& runtime() { return Runtime::Instance(); }
  void RunFrames(int frames, double fps = 60.0) { runtime().RunFrames(frames, fps); }
  void RunFor(double seconds, double fps = 60.0) { runtime().RunFor(seconds, fps); }
  bool RunUntil(const std::function<bool()>& predicate, double limitSeconds = 10.0, double fps = 60.0) {
    return runtime().RunUntil(predicate, limitSeconds, fps);
  }

  const std::filesystem::path& dataPath() const { return dataPath_; }

  // The wall clock reads start + simulated real time + whatever was added here.
  void AdvanceWallClock(TimeSpan by) { wallOffset_ = wallOffset_ + by; }
  void SetWallClock(DateTime utcNow);
  static DateTime DefaultStart();

  struct LogLine {
    LogLevel level;
    std::string message;
  };
  const std::vector<LogLine>& logs() const { return logs_; }
  bool HasLog(std::string_view fragment) const;
  bool HasLog(LogLevel level, std::string_view fragment) const;
  int CountLogs(LogLevel level) const;
  void ClearLogs() { logs_.clear(); }

 private:
  std::filesystem::path dataPath_;
  std::uint32_t seed_;
  DateTime start_;
  TimeSpan wallOffset_;
  std::vector<LogLine> logs_;
  int listener_ = 0;
};

}  // namespace engine::testing
