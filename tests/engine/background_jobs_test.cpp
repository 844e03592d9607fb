// Background jobs: completions on the main thread, in start order, and settled frames under the harness.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/jobs/BackgroundJobs.h"
#include "engine/testing/Harness.h"

namespace {

using engine::BackgroundJobs;

// Work that takes real time, as a slow disk would.
int SlowWork(int value) {
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  return value;
}

TEST(BackgroundJobs, UnderTheHarnessAJobCompletesAtTheEndOfTheFrameItStartedIn) {
  engine::testing::Harness h;
  std::vector<std::string> events;
  // The first job sleeps 60 ms while the second returns at once, so their work tends to end in the
  // opposite order. Seeing "first 1" before "second 2" therefore shows that completions follow the
  // order of the Run calls and not the order in which the work ends.
  BackgroundJobs::Run([] { return SlowWork(1); }, [&](int v) { events.push_back("first " + std::to_string(v)); });
  BackgroundJobs::Run([] { return 2; }, [&](int v) {
    events.push_back("second " + std::to_string(v));
    // Started by a completion: it waits for the next frame.
    BackgroundJobs::Run([] { return SlowWork(3); }, [&](int w) { events.push_back("third " + std::to_string(w)); });
  });
  // A job counts as pending until its completion has been handled, so both count here even if the
  // second one's work is already over.
  EXPECT_EQ(BackgroundJobs::Pending(), 2u);
  h.RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"first 1", "second 2"}));
  EXPECT_EQ(BackgroundJobs::Pending(), 1u);
  h.RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"first 1", "second 2", "third 3"}));
  EXPECT_EQ(BackgroundJobs::Pending(), 0u);
}

TEST(BackgroundJobs, UnsettledACompletionWaitsForItsWorkAndDrainWaitsForAll) {
  engine::testing::Harness h;
  // With settling on, a frame would wait for the job, and the gate opens only after the frames
  // below, on this same thread, so the test would hang.
  BackgroundJobs::SetSettled(false);
  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  int done = 0;
  BackgroundJobs::Run(
      [opened] {
        opened.wait();
        return 5;
      },
      [&](int v) { done += v; });
  h.RunFrames(10);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(BackgroundJobs::Pending(), 1u);
  // The gate must open before Drain, which blocks this thread until the work is finished.
  gate.set_value();
  BackgroundJobs::Drain();
  EXPECT_EQ(done, 5);
  EXPECT_EQ(BackgroundJobs::Pending(), 0u);
}

TEST(BackgroundJobs, AThrowingJobIsLoggedAndTheOthersStillComplete) {
  engine::testing::Harness h;
  int done = 0;
  // Work that throws has no value to hand on, so its completion is skipped. The 100 would show up
  // in the sum, which has to be exactly the 7 of the third job.
  BackgroundJobs::Run([]() -> int { throw std::runtime_error("disk on fire"); }, [&](int) { done += 100; });
  BackgroundJobs::Run([] { return 1; }, [&](int) { throw std::runtime_error("handler broke"); });
  BackgroundJobs::Run([] { return 7; }, [&](int v) { done += v; });
  h.RunFrames(1);
  EXPECT_EQ(done, 7);
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Exception in background job: disk on fire"));
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Exception in background job completion: handler broke"));
  EXPECT_EQ(BackgroundJobs::Pending(), 0u);
}

TEST(BackgroundJobs, AResetWaitsForWorkInFlightAndDropsItsCompletion) {
  bool done = false;
  {
    // The harness goes out of scope before any frame has run, so the completion is still
    // outstanding at that moment. The flag is declared outside because the completion refers to
    // it.
    engine::testing::Harness h;
    BackgroundJobs::Run([] { return SlowWork(1); }, [&](int) { done = true; });
  }
  engine::testing::Harness next;
  next.RunFrames(2);
  EXPECT_FALSE(done);
  EXPECT_EQ(BackgroundJobs::Pending(), 0u);
}

}  // namespace
