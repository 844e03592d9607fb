/*
 * Drives the game's tenth-of-a-second beat through a test harness and counts what listeners
 * receive. UpdateTimeManager supplies the beat, while UpdateTimeExt holds the listener lists, the
 * tick counter and the game speed as shared static state. Ten ticks make one second call. Most
 * tests start the timer, register listeners, run simulated time that ends a little past a beat,
 * and then compare counts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "foundation/UpdateTime/UpdateTimeExt.h"
#include "foundation/UpdateTime/UpdateTimeManager.h"

using namespace OrvaneTeam;

namespace {

struct SecondCounter : IOnUpdateSecond {
  std::vector<double> at;  // real time of each call
  bool throws = false;
  void OnUpdateSecond() override {
    // The time is stored before the throw, so a failing call is still counted.
    at.push_back(engine::Time::realtimeSinceStartupAsDouble());
    if (throws) throw std::runtime_error("listener broke");
  }
};

struct BothCounter : IOnUpdateSecond, IOnUpdateTick {
  int seconds = 0;
  int ticks = 0;
  void OnUpdateSecond() override { ++seconds; }
  void OnUpdateTick() override { ++ticks; }
};

class TickTimerTest : public ::testing::Test {
 protected:
  // The start time is read right after the manager is added, so the measured beats are relative to
  // it. After Fresh the old host pointer is stale until this runs again.
  void StartTimer() {
    host = engine::GameObject::Create("UpdateTimeManager");
    host->AddComponent<UpdateTimeManager>();
    start = engine::Time::realtimeSinceStartupAsDouble();
  }
  // A clean engine for each case of a table.
  void Fresh() {
    harness.reset();
    harness.emplace();
  }
  // An optional lets one test replace the whole engine between the cases of a table.
  std::optional<engine::testing::Harness> harness{std::in_place};
  engine::GameObject* host = nullptr;
  double start = 0;
};

TEST_F(TickTimerTest, BeatsInRealTimeWhateverTheTimeScale) {
  for (float scale : {0.0f, 1.2f, 2.4f}) {
    SCOPED_TRACE(scale);
    Fresh();
    StartTimer();
    SecondCounter listener;
    BothCounter both;
    UpdateTimeExt::AddHandle(&listener);
    UpdateTimeExt::AddHandle(&both);
    engine::Time::SetTimeScale(scale);

    // At 0.95 s nine ticks have passed and the tenth, which makes the second, has not. Another 2.1
    // s brings the total to 3.05 s: 30 ticks and 3 seconds, the same at scale 0 as at 2.4.
    harness->RunFor(0.95);
    EXPECT_TRUE(listener.at.empty());
    EXPECT_EQ(both.ticks, 9);
    harness->RunFor(2.1);
    ASSERT_EQ(listener.at.size(), 3u);
    EXPECT_NEAR(listener.at[0] - start, 1.0, 0.02);
    EXPECT_NEAR(listener.at[2] - start, 3.0, 0.02);
    EXPECT_EQ(both.ticks, 30);
    EXPECT_EQ(both.seconds, 3);
  }
}

TEST_F(TickTimerTest, ApplicationPauseHalfWayThroughASecondKeepsTheRemainingTicks) {
  StartTimer();
  SecondCounter listener;
  UpdateTimeExt::AddHandle(&listener);
  // Five ticks fit into 0.52 s, so five are left of this second.
  harness->RunFor(0.52);
  EXPECT_EQ(UpdateTimeExt::counter(), 5);

  harness->runtime().SetApplicationPause(true);
  EXPECT_FALSE(UpdateTimeExt::IsRunning());
  harness->RunFor(10.0);
  EXPECT_TRUE(listener.at.empty());

  harness->runtime().SetApplicationPause(false);
  const double resumed = engine::Time::realtimeSinceStartupAsDouble();
  // After 0.45 s the counter stands at nine, so nothing fires yet. The next 0.1 s passes the tenth
  // tick, about 0.5 s after the resume; a counter reset by the pause would need a full second.
  harness->RunFor(0.45);
  EXPECT_TRUE(listener.at.empty());
  harness->RunFor(0.1);
  ASSERT_EQ(listener.at.size(), 1u);
  EXPECT_NEAR(listener.at[0] - resumed, 0.5, 0.02);
}

TEST_F(TickTimerTest, AThrowingListenerIsLoggedAndTheBeatGoesOn) {
  StartTimer();
  SecondCounter broken;
  broken.throws = true;
  SecondCounter healthy;
  UpdateTimeExt::AddHandle(&healthy);
  UpdateTimeExt::AddHandle(&broken);  // called first (the walk runs from the last entry)
  harness->RunFor(3.05);
  // Were the exception to escape the walk, the healthy listener, which comes later in it, would
  // miss its calls.
  EXPECT_EQ(broken.at.size(), 3u);
  EXPECT_EQ(healthy.at.size(), 3u);
  EXPECT_TRUE(UpdateTimeExt::IsRunning());
  EXPECT_TRUE(harness->HasLog(engine::LogLevel::Error, "listener broke"));
}

TEST_F(TickTimerTest, SpeedUpBoundsAndPauseRestoreTheLastSpeed) {
  struct Case {
    float speed;
    float expected;
  };
  // Both ends, 0 and 4, are accepted. A speed beyond either end gives 1 and is not clamped to the
  // nearest bound.
  for (Case c : {Case{4.0f, 4.0f}, Case{4.1f, 1.0f}, Case{-1.0f, 1.0f}, Case{0.0f, 0.0f}, Case{2.4f, 2.4f}}) {
    SCOPED_TRACE(c.speed);
    Fresh();
    UpdateTimeExt::SpeedUp(c.speed);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.expected);
    EXPECT_FLOAT_EQ(UpdateTimeExt::timeScale(), c.expected);
  }

  // No timer is started in this test: speed and pause work without a manager. The fresh engine
  // also forgets the 2.4 of the last case, so unpausing gives 1.
  Fresh();
  UpdateTimeExt::PauseGame(true);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  UpdateTimeExt::PauseGame(false);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

  UpdateTimeExt::SpeedUp(1.2f);
  UpdateTimeExt::PauseGame(true);
  UpdateTimeExt::SpeedUp(2.4f);  // unpauses at the new speed
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.4f);
  UpdateTimeExt::PauseGame(true);
  UpdateTimeExt::PauseGame(false);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.4f);
}

TEST_F(TickTimerTest, RegisteringTwiceListsOnceAndBothInterfacesListOnBoth) {
  StartTimer();
  BothCounter both;
  UpdateTimeExt::AddHandle(&both);
  UpdateTimeExt::AddHandle(&both);
  EXPECT_EQ(UpdateTimeExt::secondListenerCount(), 1);
  EXPECT_EQ(UpdateTimeExt::tickListenerCount(), 1);
  // A double entry would show here as 2 seconds and 20 ticks.
  harness->RunFor(1.05);
  EXPECT_EQ(both.seconds, 1);
  EXPECT_EQ(both.ticks, 10);

  UpdateTimeExt::RemoveHandle(&both);
  EXPECT_EQ(UpdateTimeExt::secondListenerCount(), 0);
  EXPECT_EQ(UpdateTimeExt::tickListenerCount(), 0);
}

// A component that listens while enabled, as the energy manager does.
class ListeningComponent : public engine::Behaviour, public IOnUpdateSecond {
 public:
  void OnUpdateSecond() override {
    ++calls;
    // Removes the entry from inside the call, while the listener list is being walked.
    if (removeSelf) UpdateTimeExt::RemoveHandle(this);
  }
  int calls = 0;
  bool removeSelf = false;
};

TEST_F(TickTimerTest, ListenersMayRemoveThemselvesAndDestroyedOnesAreDropped) {
  StartTimer();
  auto* a = engine::GameObject::Create("a")->AddComponent<ListeningComponent>();
  auto* b = engine::GameObject::Create("b")->AddComponent<ListeningComponent>();
  b->removeSelf = true;
  UpdateTimeExt::AddHandle(a);
  UpdateTimeExt::AddHandle(b);
  // The walk starts at the last entry, so b is called first and removes itself; a must still get
  // its call in the same walk.
  harness->RunFor(1.05);
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(b->calls, 1);
  EXPECT_EQ(UpdateTimeExt::secondListenerCount(), 1);

  // Nobody calls RemoveHandle for a, so the next second's walk has to drop it. The pointer is not
  // read after this.
  engine::Object::Destroy(&a->gameObject());
  harness->RunFor(1.0);
  EXPECT_EQ(UpdateTimeExt::secondListenerCount(), 0);
}

TEST_F(TickTimerTest, ASecondManagerDoesNotStartASecondBeat) {
  StartTimer();
  SecondCounter listener;
  UpdateTimeExt::AddHandle(&listener);
  engine::GameObject::Create("another")->AddComponent<UpdateTimeManager>();
  // A second beat on the shared counter would reach ten ticks in about half the time and call the
  // listener twice.
  harness->RunFor(1.05);
  EXPECT_EQ(listener.at.size(), 1u);
}

}  // namespace
