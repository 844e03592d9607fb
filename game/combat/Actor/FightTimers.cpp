#include "combat/Actor/FightTimers.h"

#include <cstdint>
#include <queue>
#include <utility>
#include <vector>

#include "combat/Actor/FixedWait.h"
#include "engine/core/CallbackGuard.h"
#include "engine/core/StaticRegistry.h"
#include "engine/time/Runtime.h"

namespace OrvaneTeam {

namespace {

struct Timer {
  double due;
  std::uint64_t order;
  std::function<void()> call;
};

// The earliest due on top; equal dues by the order they were set.
struct Later {
  bool operator()(const Timer& a, const Timer& b) const { return a.due != b.due ? a.due > b.due : a.order > b.order; }
};

struct Queue {
  std::priority_queue<Timer, std::vector<Timer>, Later> timers;
  std::uint64_t nextOrder = 0;
};

Queue& State() {
  static Queue queue;
  return queue;
}

engine::StaticResetHook resetHook{[] { State() = Queue{}; }};

[[maybe_unused]] const int fixedSystem =
    engine::Runtime::RegisterSystem(engine::Runtime::Phase::FixedStep, [] { FightTimers::RunDue(); });

}  // namespace

void FightTimers::After(float seconds, std::function<void()> call) {
  if (!call) return;
  // The same end as WaitFixedSeconds: a hair early, so sums of fixed deltas never slip a step.
  const double due = FixedClock() + seconds - 1e-6;
  if (FixedClock() >= due) {
    engine::GuardedCall("Fight timer", call);
    return;
  }
  Queue& q = State();
  q.timers.push({due, q.nextOrder++, std::move(call)});
}

std::size_t FightTimers::Pending() { return State().timers.size(); }

void FightTimers::RunDue() {
  Queue& q = State();
  const double now = engine::Runtime::Instance().fixedTime;
  while (!q.timers.empty() && q.timers.top().due <= now) {
    // Taken off first: the call may set new timers.
    std::function<void()> call = std::move(const_cast<Timer&>(q.timers.top()).call);
    q.timers.pop();
    engine::GuardedCall("Fight timer", call);
  }
}

}  // namespace OrvaneTeam
