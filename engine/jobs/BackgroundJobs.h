#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

// Work that leaves the main thread (file writes) and reports back to it. `Run` starts the work on a worker
// thread; its completion runs on the main thread, in the EndOfFrame phase of the first frame that finds the work
// finished, in the order the jobs were started. The work shares nothing with the main thread but what it
// captured; it reports failure in its result (an exception that escapes it is logged, and its completion is
// skipped).
//
// Settled mode (the test harness): each frame's EndOfFrame phase first waits for every job in flight, so a job
// started during a frame completes at the end of that frame however slow the disk or the CPU is, and the
// virtual clock sees the same frames on every machine. Jobs that completions start wait for the next frame.
class BackgroundJobs {
 public:
  // `work()` runs on a worker thread; `done(result)` runs later on the main thread.
  template <class Work, class Done>
  static void Run(Work work, Done done) {
    using Result = std::invoke_result_t<Work&>;
    auto slot = std::make_shared<std::optional<Result>>();
    Start([slot, work = std::move(work)]() mutable { slot->emplace(work()); },
          [slot, done = std::move(done)]() mutable { done(std::move(**slot)); });
  }
  static void Start(std::function<void()> work, std::function<void()> done);

  // Blocks until every job, also those that completions start, has finished and its completion has run.
  static void Drain();
  // Jobs started whose completion has not run yet.
  static size_t Pending();

  static void SetSettled(bool settled);
  static bool Settled();
};

}  // namespace engine
