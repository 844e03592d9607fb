// Tasks and delegates bound to an engine object end with it: a body never runs after its owner is gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/Harness.h"
#include "engine/time/Schedulers.h"

using namespace engine;

namespace {

// Every member coroutine writes into its owner after each wait: a resume after the owner was freed is a
// use-after-free the sanitizers report, and the shared counter shows whether the body went on.
class Worker : public Behaviour {
 public:
  // Shared so that a test can hold the counter and read it after the worker is freed; own goes
  // away with the worker.
  std::shared_ptr<int> steps = std::make_shared<int>(0);
  int own = 0;
  bool ready = false;
  std::vector<Task<void>> jobs;

  Task<void> LoopOnFrames() {
    for (;;) {
      co_await NextFrame{};
      ++own;
      ++*steps;
    }
  }
  Task<void> LoopOnDelays() {
    for (;;) {
      co_await Delay(100);
      ++own;
      ++*steps;
    }
  }
  Task<void> WaitForReady() {
    // The predicate reads ready through this, so even polling it after the owner is gone would
    // touch freed memory. No test sets ready, so the wait ends only through the owner.
    co_await WaitUntil{[this] { return ready; }};
    ++own;
    ++*steps;
  }
  Task<void> AwaitJobs() {
    // The awaited list is itself a member, so it disappears together with the worker while the
    // wait is still open.
    co_await WhenAll(jobs);
    ++own;
    ++*steps;
  }
  Task<void> Fetch() {
    WebResponse response = co_await WebRequest::Get("https://example.test/slow").Send();
    own += static_cast<int>(response.text.size());
    ++*steps;
  }
  void OnEvent(int value) {
    own += value;
    ++*steps;
  }
};

class OwnerTaskTest : public ::testing::Test {
 protected:
  engine::testing::Harness h;
  Worker* worker = GameObject::Create("worker")->AddComponent<Worker>();

  // Destroys the worker and runs on: returns how many steps its body took after it was gone.
  int StepsAfterDestroy(int frames = 30) {
    // Copied before the destroy, since worker must not be dereferenced once the frame below has
    // run.
    std::shared_ptr<int> steps = worker->steps;
    Object::Destroy(&worker->gameObject());
    h.RunFrames(1);
    // Read after one frame, so a step taken while the destroy was being carried out does not count
    // against the body.
    int atDestroy = *steps;
    h.RunFrames(frames);
    return *steps - atDestroy;
  }
};

TEST_F(OwnerTaskTest, MemberTasksStopWithTheirOwnerAtEveryKindOfWait) {
  struct Case {
    const char* name;
    Task<void> (Worker::*start)();
  };
  const Case cases[] = {{"NextFrame", &Worker::LoopOnFrames},
                        {"Delay", &Worker::LoopOnDelays},
                        {"WaitUntil", &Worker::WaitForReady}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The worker from the fixture or the previous row is not used past this point, so the pointer
    // is replaced right after the reset.
    Runtime::Reset();
    worker = GameObject::Create("worker")->AddComponent<Worker>();
    // Forget takes the only handle, so nothing in the test keeps the coroutine alive and the task
    // count below can drop to 0.
    Forget((worker->*c.start)());
    h.RunFrames(10);
    EXPECT_EQ(StepsAfterDestroy(), 0);
    EXPECT_EQ(h.runtime().tasks().count(), 0u);  // the forgotten frame was freed, not left waiting
  }
}

TEST_F(OwnerTaskTest, WhenAllOverAMemberListStopsWithItsOwner) {
  worker->jobs.push_back(Delay(1000));
  worker->jobs.push_back(Delay(2000));
  Forget(worker->AwaitJobs());
  h.RunFrames(5);
  // Runs 200 frames instead of the default 30 because these delays are far longer than the ones in
  // the other tests.
  EXPECT_EQ(StepsAfterDestroy(200), 0);
}

TEST_F(OwnerTaskTest, AReplyThatComesAfterItsOwnerIsGoneIsNotDelivered) {
  auto transport = FakeTransport::Install();
  transport->Respond("slow", 200, "late reply", 10);
  Forget(worker->Fetch());
  h.RunFrames(2);
  // Proves that the request is still unanswered when the owner is destroyed; otherwise the test
  // would pass without a late reply.
  EXPECT_EQ(transport->inFlight(), 1u);
  EXPECT_EQ(StepsAfterDestroy(), 0);
  EXPECT_EQ(transport->inFlight(), 0u);  // the transfer was cancelled with its task
}

Task<void> AwaitOther(Task<void>& other, std::string* outcome) {
  try {
    // The coroutine keeps a reference and a pointer across this wait, so the caller's task and
    // string must outlive it; the tests hold both as locals.
    co_await other;
    *outcome = "completed";
  } catch (const OperationCanceledException&) {
    *outcome = "cancelled";
  }
}

TEST_F(OwnerTaskTest, AnUnboundTaskAwaitingABoundOneSeesItCancelled) {
  Task<void> bound = worker->LoopOnFrames();
  std::string outcome;
  Forget(AwaitOther(bound, &outcome));
  h.RunFrames(3);
  EXPECT_EQ(StepsAfterDestroy(), 0);
  // The waiting task has no owner of its own, so it lives on, and the end of the bound task
  // reaches it as an OperationCanceledException.
  EXPECT_EQ(outcome, "cancelled");
  EXPECT_TRUE(bound.IsCompleted());
}

Routine Forever(int* ticks) {
  for (;;) {
    // Counts before the first wait, so a single start would already leave a tick; 0 ticks means
    // that the body never ran.
    ++*ticks;
    co_await NextFrame{};
  }
}

TEST_F(OwnerTaskTest, ALazyRoutineTaskWhoseHostDiedBeforeItStartedEndsWithoutTouchingIt) {
  int ticks = 0;
  // Nothing awaits the task until its host has been destroyed, so its first start finds the host
  // already gone.
  Task<void> task = RoutineTask(*worker, Forever(&ticks));
  Object::Destroy(&worker->gameObject());
  h.RunFrames(1);
  std::string outcome;
  Forget(AwaitOther(task, &outcome));
  h.RunFrames(2);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(outcome, "completed");  // as when the routine is stopped with its host
}

// The counter is taken by value, so the coroutine owns a share of it. A free function has no owner
// object, which is why the test has to call BindTo.
Task<void> FreeLoop(std::shared_ptr<int> steps) {
  for (;;) {
    co_await NextFrame{};
    ++*steps;
  }
}

TEST_F(OwnerTaskTest, AFreeTaskBoundToAnObjectOrADestroyTokenStopsWithIt) {
  for (bool byToken : {false, true}) {
    SCOPED_TRACE(byToken ? "destroy token" : "object");
    Runtime::Reset();
    worker = GameObject::Create("worker")->AddComponent<Worker>();
    Task<void> task = FreeLoop(worker->steps);
    // Binding has to come before Forget, which moves the task away.
    if (byToken) {
      task.BindTo(worker->DestroyToken());
    } else {
      task.BindTo(*worker);
    }
    Forget(std::move(task));
    h.RunFrames(3);
    EXPECT_EQ(*worker->steps, 3);
    EXPECT_EQ(StepsAfterDestroy(), 0);
  }
}

TEST_F(OwnerTaskTest, ADelegateBoundToADestroyedObjectIsSkippedAndDropped) {
  Event<int> event;
  event += Delegate<int>(worker, &Worker::OnEvent);
  int plain = 0;
  event += [&plain](int v) { plain += v; };
  event.Invoke(2);
  EXPECT_EQ(worker->own, 2);
  std::shared_ptr<int> steps = worker->steps;
  Object::Destroy(&worker->gameObject());
  h.RunFrames(1);
  event.Invoke(3);
  // Only Invoke(2) reached the worker, so it made 1 step, while the plain lambda got 2 + 3 = 5.
  // The entry that remains in the event is the lambda.
  EXPECT_EQ(*steps, 1);
  EXPECT_EQ(plain, 5);
  EXPECT_EQ(event.Count(), 1u);
}

}  // namespace
