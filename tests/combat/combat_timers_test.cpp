/*
 * Checks when delayed callbacks run: on which fixed step, in what order, and what becomes of them
 * when the world is reset. Each test makes a harness, sets timers and then moves time forward,
 * since a timer with a delay runs only while the harness does.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "combat/Actor/FightTimers.h"
#include "combat/Actor/FixedWait.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/time/Runtime.h"

namespace combat_test {
namespace {

using namespace OrvaneTeam;

class Waiter : public engine::Behaviour {};

// A timer ends on the fixed step a WaitFixedSeconds started at the same moment ends on, at any frame rate and
// whether it was set inside a fixed step or from a rendered frame.
TEST(FightTimers, EndOnTheStepOfTheSameFixedWait) {
  for (const double fps : {60.0, 23.0, 17.0}) {
    engine::testing::Harness harness;
    auto* host = engine::GameObject::Create("Host")->AddComponent<Waiter>();
    harness.RunFor(0.37, fps);  // off the step grid
    int routineStep = -1, timerStep = -1;
    // The result pointer is a parameter, not a capture: parameters are copied into the coroutine's
    // frame, while captures would die with this temporary lambda before the routine resumes.
    host->StartRoutine([](int* at) -> engine::Routine {
      co_await WaitFixedSeconds(0.5f);
      *at = engine::Runtime::Instance().fixedStepCount;
    }(&routineStep));
    FightTimers::After(0.5f, [&] { timerStep = engine::Runtime::Instance().fixedStepCount; });
    EXPECT_EQ(FightTimers::Pending(), 1u);
    // 0.45 s is short of the 0.5 s delay; the further 0.2 s carries both waits past it.
    harness.RunFor(0.45, fps);
    EXPECT_EQ(timerStep, -1) << fps;
    harness.RunFor(0.2, fps);
    EXPECT_GT(timerStep, 0) << fps;
    EXPECT_EQ(timerStep, routineStep) << fps;
    EXPECT_EQ(FightTimers::Pending(), 0u);
  }
}

TEST(FightTimers, RunInDueOrderThenSetOrderAndAThrowingOneStopsNoOther) {
  engine::testing::Harness harness;
  harness.RunFrames(1);
  std::vector<std::string> ran;
  FightTimers::After(0.3f, [&] { ran.push_back("b"); });
  FightTimers::After(0.2f, [&] { ran.push_back("a"); });
  FightTimers::After(0.3f, [&] {
    ran.push_back("c");
    // Set while c runs at 0.3 s, so it is due at about 0.4 s, after d and still inside the 0.5 s
    // run.
    FightTimers::After(0.1f, [&] { ran.push_back("set by c"); });
  });
  // Placed between c and d, so that d shows the timers behind a throwing one still run.
  FightTimers::After(0.3f, [] { throw std::runtime_error("broken timer"); });
  FightTimers::After(0.3f, [&] { ran.push_back("d"); });
  FightTimers::After(0.0f, [&] { ran.push_back("now"); });
  // A zero delay runs inside the After call itself, before any frame.
  EXPECT_EQ(ran, std::vector<std::string>{"now"});
  harness.RunFor(0.5);
  EXPECT_EQ(ran, (std::vector<std::string>{"now", "a", "b", "c", "d", "set by c"}));
  EXPECT_TRUE(harness.HasLog("broken timer"));
}

TEST(FightTimers, AResetDropsPendingTimers) {
  engine::testing::Harness harness;
  bool ran = false;
  FightTimers::After(0.1f, [&] { ran = true; });
  harness.Reset();
  EXPECT_EQ(FightTimers::Pending(), 0u);
  harness.RunFor(0.3);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace combat_test
