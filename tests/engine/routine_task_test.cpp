/*
 * Runs coroutine routines hosted by a behaviour, timed invokes and awaitable tasks against a
 * harness that advances frames and time. Small coroutines report through pointers to locals of the
 * test, which then steps the harness and compares what was recorded. Routines end with their host,
 * while tasks are handed to Forget or started and held by the test. The times are chosen to fall
 * clearly on either side of a deadline, so changing a delay means checking the RunFor calls that
 * go with it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/time/Schedulers.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

// Gives each host an object of its own, so deactivating or destroying one leaves the other hosts
// in a test alone.
Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }

class RoutineTest : public ::testing::Test {
 protected:
  engine::testing::Harness harness;
};

// The end is stamped in real time in both branches, so a scaled wait can be measured in real
// seconds. If the wait does not end, the caller's initial value stays.
Routine WaitThenMark(float seconds, bool realtime, double* doneAt) {
  if (realtime) {
    co_await WaitForSecondsRealtime{seconds};
  } else {
    co_await WaitForSeconds{seconds};
  }
  *doneAt = Time::realtimeSinceStartupAsDouble();
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
  struct Case {
    float timeScale;
    bool realtime;
    double expectedRealSeconds;  // -1: never ends
  };
  // Expected real time is the 1.2 s wait divided by the scale: 1.2 / 2.4 = 0.5. At scale 0 scaled
  // time stands still, so that wait has no end.
  const Case cases[] = {
      {1.0f, false, 1.2}, {1.2f, false, 1.0}, {2.4f, false, 0.5}, {0.0f, false, -1},
      {0.0f, true, 1.2},  {2.4f, true, 1.2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.timeScale << (c.realtime ? " realtime" : " scaled"));
    // Comes before the scale is set and the start time is read, so both belong to the fresh
    // runtime.
    Runtime::Reset();
    Time::SetTimeScale(c.timeScale);
    double doneAt = -1;
    double startedAt = Time::realtimeSinceStartupAsDouble();
    MakeHost()->StartRoutine(WaitThenMark(1.2f, c.realtime, &doneAt));
    harness.RunFor(3.0, 100);
    if (c.expectedRealSeconds < 0) {
      EXPECT_EQ(doneAt, -1);
    } else {
      // A wait is noticed on a frame and may therefore end slightly late; the tolerance covers
      // that step.
      EXPECT_NEAR(doneAt - startedAt, c.expectedRealSeconds, 0.011);
    }
  }
}

// Counts before it waits, so the total is one for the start plus one for each frame that resumes
// it.
Routine Counter(int* count) {
  for (;;) {
    ++*count;
    co_await NextFrame{};
  }
}

TEST_F(RoutineTest, StartRunsToFirstWaitAndNextFrameResumesOncePerFrame) {
  int count = 0;
  Host* host = MakeHost();
  RoutineHandle h = host->StartRoutine(Counter(&count));
  // No frame has run yet: StartRoutine itself carried the routine to its first wait.
  EXPECT_EQ(count, 1);
  harness.RunFrames(3);
  EXPECT_EQ(count, 4);
  host->StopRoutine(h);
  harness.RunFrames(3);
  EXPECT_EQ(count, 4);
}

Routine Inner(std::vector<std::string>* steps) {
  steps->push_back("inner start");
  co_await NextFrame{};
  steps->push_back("inner end");
}

Routine Outer(std::vector<std::string>* steps) {
  steps->push_back("outer start");
  // The inner routine starts at once, inside the same StartRoutine call, and the parent stays
  // suspended until it has finished.
  co_await Inner(steps);
  steps->push_back("outer after inner");
  co_await WaitUntil{[] { return Time::frameCount() >= 5; }};
  steps->push_back("outer end");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
  std::vector<std::string> steps;
  MakeHost()->StartRoutine(Outer(&steps));
  EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start"}));
  harness.RunFrames(1);
  // One frame is enough to finish the inner routine and also carry the parent on to its next wait.
  EXPECT_EQ(steps.back(), "outer after inner");
  // Six frames have now run in all, past the frame count of 5 that the condition asks for.
  harness.RunFrames(5);
  EXPECT_EQ(steps.back(), "outer end");
}

TEST_F(RoutineTest, DeactivationAndDestructionEndRoutinesButDisablingDoesNot) {
  int a = 0, b = 0, c = 0;
  Host* disabled = MakeHost();
  Host* deactivated = MakeHost();
  Host* destroyed = MakeHost();
  disabled->StartRoutine(Counter(&a));
  deactivated->StartRoutine(Counter(&b));
  destroyed->StartRoutine(Counter(&c));
  disabled->SetEnabled(false);
  deactivated->gameObject().SetActive(false);
  Object::Destroy(&destroyed->gameObject());
  harness.RunFrames(3);
  // One count at the start and three frames: disabling the behaviour did not stop the routine.
  EXPECT_EQ(a, 4);
  // Still the count from the start, since deactivation ended the routine before a frame could
  // resume it.
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 2);  // the object lives to the end of its frame
  // An inactive host refuses to start one.
  EXPECT_FALSE(deactivated->StartRoutine(Counter(&b)).valid());
  EXPECT_TRUE(harness.HasLog(LogLevel::Error, "is inactive"));
}

// Reports the end of its own lifetime, which lets a test see when a suspended coroutine's locals
// are destroyed.
struct Marker {
  bool* destroyed;
  ~Marker() { *destroyed = true; }
};

Routine HoldsMarker(bool* resumed, bool* destroyed) {
  // Lives in the coroutine frame across the wait, so its destructor runs when that frame is freed,
  // even if the body never continues.
  Marker m{destroyed};
  co_await WaitForSeconds{1.0f};
  *resumed = true;
}

TEST_F(RoutineTest, HostDestroyedMidWaitNeverResumesAndFreesTheFrame) {
  bool resumed = false, destroyed = false;
  Host* host = MakeHost();
  host->StartRoutine(HoldsMarker(&resumed, &destroyed));
  harness.RunFor(0.5);
  // Destroys the behaviour alone and not its object, half a second into a one second wait. The 2 s
  // that follow would have ended the wait had it survived.
  Object::Destroy(host);
  harness.RunFor(2.0);
  EXPECT_FALSE(resumed);
  EXPECT_TRUE(destroyed);
}

Routine Throws() {
  // Puts the throw after a wait, so it happens while a frame is running and not inside
  // StartRoutine.
  co_await NextFrame{};
  throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
  MakeHost()->StartRoutine(Throws());
  harness.RunFrames(2);
  EXPECT_TRUE(harness.HasLog(LogLevel::Error, "boom"));
  // The failed routine must also leave the scheduler, not merely stop running.
  EXPECT_EQ(harness.runtime().routines().count(), 0u);
}

TEST_F(RoutineTest, InvokeRunsOnceOrRepeatsAndSurvivesDeactivation) {
  Host* host = MakeHost();
  int once = 0, repeat = 0, unscaled = 0;
  host->Invoke("once", [&] { ++once; }, 0.5f);
  host->InvokeRepeating("rep", [&] { ++repeat; }, 0.2f, 0.2f);
  host->Invoke("unscaled", [&] { ++unscaled; }, 0.5f, true);
  // For the next 0.6 s only the callback that asked for unscaled time can fall due.
  Time::SetTimeScale(0);
  harness.RunFor(0.6);
  EXPECT_EQ(once, 0);
  EXPECT_EQ(unscaled, 1);
  Time::SetTimeScale(1);
  host->gameObject().SetActive(false);
  harness.RunFor(1.0);
  EXPECT_EQ(once, 1);
  // Scaled time began to move only after the scale went back to 1, so the calls fall at 0.2, 0.4,
  // 0.6, 0.8 and 1.0.
  EXPECT_EQ(repeat, 5);
  EXPECT_TRUE(host->IsInvoking("rep"));
  host->CancelInvoke("rep");
  harness.RunFor(1.0);
  EXPECT_EQ(repeat, 5);
  // Without a name it asks about all invokes: the two single ones have run and the repeating one
  // is cancelled.
  EXPECT_FALSE(host->IsInvoking());
}

// ---- tasks ----

Task<int> DelayedValue(int ms, int value, bool realtime = false) {
  co_await Delay(ms, realtime);
  co_return value;
}

// Takes the task by value, so the coroutine frame owns it for as long as it waits.
Task<void> Record(Task<int> task, int* out) { *out = co_await task; }

TEST_F(RoutineTest, TaskDelayCountsScaledTimeUnlessAskedForRealTime) {
  int scaled = 0, real = 0;
  Time::SetTimeScale(0.5f);
  Forget(Record(DelayedValue(500, 7), &scaled));
  Forget(Record(DelayedValue(500, 9, true), &real));
  // At half speed 0.6 s of real time is 0.3 s scaled, short of the 500 ms delay. After 0.5 s more
  // it is 0.55 s.
  harness.RunFor(0.6);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 9);
  harness.RunFor(0.5);
  EXPECT_EQ(scaled, 7);
}

Task<void> WaitOrCancel(CancellationToken token, bool* cancelled, bool* finished) {
  try {
    // Cancellation arrives as an exception from this await, so the line after it is skipped and
    // one flag at most is set.
    co_await Delay(1000, token);
    *finished = true;
  } catch (const OperationCanceledException&) {
    *cancelled = true;
  }
}

TEST_F(RoutineTest, DestroyTokenCancelsAPendingDelay) {
  Host* host = MakeHost();
  bool cancelled = false, finished = false;
  Forget(WaitOrCancel(host->DestroyToken(), &cancelled, &finished));
  harness.RunFor(0.2);
  Object::Destroy(&host->gameObject());
  harness.RunFor(2.0);
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(finished);
}

// The message is held by value because the frame outlives the call: a reference to the caller's
// temporary string would dangle after the delay.
Task<void> FailAfter(int ms, std::string message) {
  co_await Delay(ms);
  throw std::runtime_error(message);
}

// The tasks are taken by reference, so the caller's vector must live until the wait is over.
Task<void> CatchWhenAll(std::vector<Task<void>>& tasks, std::string* caught) {
  try {
    co_await WhenAll(tasks);
  } catch (const std::runtime_error& e) {
    *caught = e.what();
  }
}

TEST_F(RoutineTest, WhenAllRethrowsTheFirstFailureAsSoonAsItHappens) {
  std::vector<Task<void>> tasks;
  tasks.push_back(FailAfter(300, "late"));
  tasks.push_back(FailAfter(100, "early"));
  tasks.push_back(Delay(5000));
  std::string caught;
  Forget(CatchWhenAll(tasks, &caught));
  // By now the 300 ms task has failed too, yet the 100 ms failure is the one kept. The 5 s delay
  // is still pending, so the wait did not hold out for it.
  harness.RunFor(0.5);
  EXPECT_EQ(caught, "early");
}

Task<void> CollectAll(std::vector<Task<int>>& tasks, std::vector<int>* out) { *out = co_await WhenAll(tasks); }

TEST_F(RoutineTest, WhenAllCompletesWhenEveryTaskHas) {
  std::vector<Task<int>> tasks;
  tasks.push_back(DelayedValue(200, 1));
  tasks.push_back(DelayedValue(100, 2));
  std::vector<int> results;
  Forget(CollectAll(tasks, &results));
  // At 0.15 s only the second task is done, so nothing may be delivered yet.
  harness.RunFor(0.15);
  EXPECT_TRUE(results.empty());
  harness.RunFor(0.1);
  // Results follow the order of the tasks in the vector, not the order in which they finished.
  EXPECT_EQ(results, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, ForgetLogsAnEscapedException) {
  Forget(FailAfter(10, "escaped"));
  harness.RunFor(0.1);
  EXPECT_TRUE(harness.HasLog(LogLevel::Error, "escaped"));
}

Routine HalfSecond() { co_await WaitForSeconds{0.5f}; }

Task<void> AwaitRoutine(Host* host, bool* done) {
  // Lets a task wait for a routine: the host runs the routine, and its end resumes this coroutine.
  co_await RoutineTask(*host, HalfSecond());
  *done = true;
}

TEST_F(RoutineTest, RoutineTaskCompletesWhenTheRoutineEnds) {
  Host* host = MakeHost();
  bool done = false;
  Forget(AwaitRoutine(host, &done));
  harness.RunFor(0.4);
  EXPECT_FALSE(done);
  harness.RunFor(0.2);
  EXPECT_TRUE(done);
}

// The condition never returns true, so a throw on the chosen check is the one way out of the wait.
Task<void> WaitOnCondition(int* checks, int throwAt, bool* resumed) {
  co_await WaitUntil{[checks, throwAt] {
    if (++*checks == throwAt) throw std::runtime_error("condition broke");
    return false;
  }};
  *resumed = true;
}

TEST_F(RoutineTest, AWaitConditionThatThrowsFaultsTheTaskOnAnyCheck) {
  // 1 makes the very first check throw, 3 a later one, after the task has already been waiting.
  // Both must end in the same faulted state.
  for (int throwAt : {1, 3}) {
    SCOPED_TRACE(throwAt);
    int checks = 0;
    bool resumed = false;
    auto task = WaitOnCondition(&checks, throwAt, &resumed);
    // Started by hand and kept in a variable instead of being forgotten, so that its state and
    // result can be examined.
    task.Start();
    harness.RunFrames(5);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(resumed);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
  }
}

Task<void> AwaitShared(Task<int>& shared, std::string* outcome) {
  try {
    int value = co_await shared;
    *outcome = "value " + std::to_string(value);
  } catch (const std::logic_error& e) {
    *outcome = e.what();
  }
}

TEST_F(RoutineTest, ASecondAwaiterOfAPendingTaskIsRefusedAndTheFirstStillResumes) {
  auto shared = DelayedValue(100, 7);
  std::string first, second;
  Forget(AwaitShared(shared, &first));
  Forget(AwaitShared(shared, &second));
  // No frame has run since the second await, so the refusal came at once, as an exception inside
  // that coroutine.
  EXPECT_EQ(second, "Task awaited by a second awaiter while the first still waits");
  harness.RunFor(0.2);
  EXPECT_EQ(first, "value 7");
}

Task<void> WaitForever(bool* resumed) {
  co_await NextFrame{};
  co_await WaitUntil{[] { return false; }};
  *resumed = true;
}

TEST_F(RoutineTest, DestroyingAWaitingTaskWithdrawsItsWait) {
  bool resumed = false;
  {
    // The inner scope destroys the task before a frame runs, while it still waits for the next
    // frame. A wait left registered would resume a freed coroutine.
    auto t = WaitForever(&resumed);
    t.Start();
  }
  harness.RunFrames(3);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(harness.runtime().tasks().count(), 0u);
}

}  // namespace
