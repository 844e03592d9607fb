/*
 * Exercises energy regeneration, offline catch-up and the charging of battle starts through a real
 * manager with a fake server behind it. The fixture points the global gate at its own ServerGate,
 * installs FakeAdventureStart and counts the manager's events. Load fills the shared player state
 * and then announces it, which makes the manager take the values over; time then moves through
 * frames or the wall clock. The start tests hold, refuse or break the call and look at the energy,
 * the journey id and the flags that hold back another start.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "backend/Records/JourneyRecords.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/time/Routine.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataStorage.h"
#include "foundation/Energy/EnergyManager.h"
#include "foundation/UpdateTime/UpdateTimeManager.h"
#include "foundation/Contexts/MainContext.h"

using namespace OrvaneTeam;

namespace {

// The server's side of a start: held until the test opens it.
struct ServerGate {
  bool open = true;
  bool accept = true;
  bool fail = false;
  int calls = 0;
  std::optional<BattleMode> lastMode;
};
// The starter is a plain function without access to the fixture, so it finds the running test's
// settings here; the fixture clears the pointer when it goes.
ServerGate* gate = nullptr;

engine::Task<EnergyManager::StartResult> FakeAdventureStart(BattleInfo battleInfo) {
  ++gate->calls;
  gate->lastMode = battleInfo.Mode();
  engine::WaitUntil opened{[] { return gate->open; }};
  co_await opened;
  // Checked after the gate opens and before accept, so fail wins over accept and reaches the
  // awaiting caller as an exception.
  if (gate->fail) throw std::runtime_error("connection reset");
  if (!gate->accept) co_return EnergyManager::StartResult{false, nullptr};
  auto answer = std::make_shared<JourneyStartResponse>();
  answer->journeyId = "j1";
  co_return EnergyManager::StartResult{true, answer};
}

class EnergyTest : public ::testing::Test {
 protected:
  EnergyTest() {
    gate = &server;
    EnergyManager::SetAdventureStarter(FakeAdventureStart);
    engine::GameObject::Create("UpdateTimeManager")->AddComponent<UpdateTimeManager>();
    // The player state is static, so a new entity keeps one test's energy out of the next.
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    manager = engine::GameObject::Create("EnergyManager")->AddComponent<EnergyManager>();
    manager->OnEnergyChanged += [this] { ++energyChanged; };
    manager->OnGameStart += [this] { ++gameStarts; };
    manager->OnCountdownUpdated += [this](float left) { countdown = left; };
  }
  ~EnergyTest() override { gate = nullptr; }

  PlayerStorageDataEntity& State() { return *PlayerData::storageData; }
  // Energy, cap and offline time as a saved state has them, then the start-up's announcement.
  void Load(int energy, int maxEnergy, bool minMax, double offlineSeconds) {
    State().Energy = energy;
    State().MaxEnergy = maxEnergy;
    State().EnergyMinMax = minMax;
    // A negative offline time puts the stamp in the future, as if the clock had been set back.
    State().lastOnlineTime = engine::DateTime::UtcNow().AddSeconds(-offlineSeconds);
    // Has to come last, because the manager takes over the fields set above when this fires.
    MainContext::OnPlayerDataLoaded().Invoke();
  }
  std::string SavedFile() {
    // Saves are written in the background; reading before they finish could give old text or, with
    // no file yet, an empty string.
    PlayerDataStorage::WaitForWrites();
    std::ifstream in(PlayerData::PlayerStorageDataPath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  engine::testing::Harness harness;
  ServerGate server;
  EnergyManager* manager = nullptr;
  int energyChanged = 0;
  int gameStarts = 0;
  // Empty means that no countdown event has come since the last reset, which is how the tests see
  // that regeneration stands still.
  std::optional<float> countdown;
};

TEST_F(EnergyTest, LoadCatchesUpOfflineTimeOnlyUpwards) {
  struct Case {
    const char* name;
    int energy, maxEnergy;
    bool minMax;
    double offline;
    int expectedEnergy;
    float expectedNext;
  };
  // One point takes 300 s. 650 s at 10 give 2 points, so 12, with 50 s of the next period spent
  // and 250 left. 3 hours are worth 36 points, but the cap stops 10 at 30 and the timer is full
  // again. With minMax false no time is credited.
  const Case cases[] = {
      {"new player above the cap", 60, 30, false, 3 * 3600, 60, 300},
      {"3 hours at 10 of 30", 10, 30, true, 3 * 3600, 30, 300},
      {"299 s at 10 of 30", 10, 30, true, 299, 10, 1},
      {"650 s at 10 of 30", 10, 30, true, 650, 12, 250},
      {"no catch-up before regeneration ever ran", 10, 30, false, 3 * 3600, 10, 300},
      {"above the cap is never cut", 60, 30, true, 3 * 3600, 60, 300},
      {"a clock set back takes nothing", 10, 30, true, -3600, 10, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.energy, c.maxEnergy, c.minMax, c.offline);
    EXPECT_EQ(manager->Energy(), c.expectedEnergy);
    EXPECT_EQ(State().Energy, c.expectedEnergy);
    EXPECT_EQ(manager->MaxEnergy, c.maxEnergy);
    EXPECT_NEAR(manager->nextEnergyTime, c.expectedNext, 0.01);
    // The stamp moves to now even when nothing was gained, so the same absence is not credited
    // twice.
    EXPECT_NEAR((engine::DateTime::UtcNow() - State().lastOnlineTime).TotalSeconds(), 0.0, 0.01);
  }
  // One event per load, including the loads that leave the count unchanged.
  EXPECT_EQ(energyChanged, static_cast<int>(std::size(cases)));
}

TEST_F(EnergyTest, RegenerationGivesAPointEveryPeriodBelowTheCapOnly) {
  // 299 s offline leave 1 s to the next point, so it falls due within 1.05 s and the timer starts
  // again at 300.
  Load(10, 30, true, 299);
  harness.RunFor(1.05);
  EXPECT_EQ(manager->Energy(), 11);
  EXPECT_FLOAT_EQ(manager->nextEnergyTime, 300);
  harness.RunFor(299.0);
  EXPECT_EQ(manager->Energy(), 11);
  ASSERT_TRUE(countdown);
  EXPECT_FLOAT_EQ(*countdown, 1);
  harness.RunFor(1.0);
  EXPECT_EQ(manager->Energy(), 12);

  // A reward above the cap stops the countdown until the count falls below it again.
  manager->OnEnergyRewarded(40);
  EXPECT_EQ(manager->Energy(), 52);
  countdown.reset();
  harness.RunFor(10.0);
  EXPECT_FALSE(countdown);
  EXPECT_EQ(manager->Energy(), 52);

  // Every change of the player state's count is the manager's count too.
  State().Energy = 29;
  harness.RunFor(1.0);
  EXPECT_TRUE(countdown);
}

TEST_F(EnergyTest, ANewPlayerHasNoCountdownUntilEnergyFallsBelowTheCap) {
  Load(60, 30, false, 0);
  harness.RunFor(5.0);
  EXPECT_FALSE(countdown);
  EXPECT_FALSE(State().EnergyMinMax);
  // 60 - 35 = 25 is below the cap of 30, so the next second sets EnergyMinMax and takes the timer
  // from 300 to 299.
  manager->UseEnergy(35);
  EXPECT_EQ(State().Energy, 25);
  harness.RunFor(1.05);
  EXPECT_TRUE(State().EnergyMinMax);
  ASSERT_TRUE(countdown);
  EXPECT_FLOAT_EQ(*countdown, 299);
}

TEST_F(EnergyTest, TimeSpentPausedIsCaughtUpOnResume) {
  Load(10, 30, true, 0);
  harness.runtime().SetApplicationPause(true);
  // No frames run while paused, so the gain on resume has to come from the wall clock: 650 s are 2
  // points and leave 250 s.
  harness.AdvanceWallClock(engine::TimeSpan::FromSeconds(650));
  harness.runtime().SetApplicationPause(false);
  EXPECT_EQ(manager->Energy(), 12);
  EXPECT_NEAR(manager->nextEnergyTime, 250, 0.05);

  // A short pause only moves the countdown; a clock set back meanwhile gives nothing and takes nothing.
  harness.runtime().SetApplicationPause(true);
  harness.AdvanceWallClock(engine::TimeSpan::FromSeconds(100));
  harness.runtime().SetApplicationPause(false);
  EXPECT_EQ(manager->Energy(), 12);
  EXPECT_NEAR(manager->nextEnergyTime, 150, 0.05);
  harness.runtime().SetApplicationPause(true);
  harness.AdvanceWallClock(engine::TimeSpan::FromSeconds(-5000));
  harness.runtime().SetApplicationPause(false);
  EXPECT_EQ(manager->Energy(), 12);
  EXPECT_NEAR(manager->nextEnergyTime, 150, 0.05);
}

TEST_F(EnergyTest, StartsChargeJourneysAndTutorialsButNotDungeons) {
  struct Case {
    const char* name;
    BattleInfo battle;
    int energy;
    bool sent;
    int energyAfter;
  };
  // A journey or tutorial costs 5 and a dungeon nothing: 60 becomes 55, 10 becomes 5, and 4 is too
  // little, so no call goes out.
  const Case cases[] = {
      {"journey", BattleInfo(BattleMode::Journey, DungeonType::Treasure, 0), 60, true, 55},
      {"journey without enough energy", BattleInfo(BattleMode::Journey, DungeonType::Treasure, 0), 4, false, 4},
      {"dungeon with no energy", BattleInfo(BattleMode::Dungeon, DungeonType::Forge, 2), 0, true, 0},
      {"tutorial", BattleInfo::CreateTutorialBattle(1), 10, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.calls = 0;
    gameStarts = 0;
    // An accepted start leaves this true, which would block the next case.
    manager->decreaseEnergy = false;
    Load(c.energy, 30, false, 0);
    manager->TryStartGame(c.battle);
    harness.RunFrames(3);
    EXPECT_EQ(server.calls, c.sent ? 1 : 0);
    EXPECT_EQ(gameStarts, c.sent ? 1 : 0);
    EXPECT_EQ(manager->Energy(), c.energyAfter);
    EXPECT_EQ(manager->decreaseEnergy, c.sent);
    if (c.sent) {
      ASSERT_TRUE(PlayerData::battleInfo);
      EXPECT_EQ(PlayerData::battleInfo->Mode(), c.battle.Mode());
      ASSERT_TRUE(PlayerData::battleInfo->JourneyData());
      EXPECT_EQ(GameData::currentJourneyId, "j1");
    }
  }
  // The last case leaves 5, and the comma keeps the search from matching the 55 of the first.
  EXPECT_NE(SavedFile().find("\"Energy\":5,"), std::string::npos);
}

TEST_F(EnergyTest, OneStartAtATimeAndOnePerVisitOfTheHomeScreen) {
  Load(60, 30, false, 0);
  server.open = false;
  const BattleInfo journey(BattleMode::Journey, DungeonType::Treasure, 0);
  manager->TryStartGame(journey);
  EXPECT_TRUE(manager->StartInFlight());
  manager->TryStartGame(journey);  // a second tap while the first is out
  harness.RunFrames(2);
  server.open = true;
  harness.RunFrames(2);
  // The second tap was dropped while the first was held, so there is one call and one charge of 5.
  EXPECT_EQ(server.calls, 1);
  EXPECT_EQ(manager->Energy(), 55);
  EXPECT_FALSE(manager->StartInFlight());

  manager->TryStartGame(journey);  // accepted already, the home screen has not opened again
  harness.RunFrames(2);
  EXPECT_EQ(server.calls, 1);
  manager->decreaseEnergy = false;
  manager->TryStartGame(journey);
  harness.RunFrames(2);
  EXPECT_EQ(server.calls, 2);
  EXPECT_EQ(manager->Energy(), 50);
}

TEST_F(EnergyTest, RefusalsAndTransferFailuresChangeNothing) {
  Load(60, 30, false, 0);
  GameData::currentJourneyId = "old";
  server.accept = false;
  const BattleInfo journey(BattleMode::Journey, DungeonType::Treasure, 0);
  manager->TryStartGame(journey);
  harness.RunFrames(2);
  // A refusal still empties the journey id, while the energy, the game-start count and
  // decreaseEnergy keep their values.
  EXPECT_EQ(GameData::currentJourneyId, "");
  EXPECT_TRUE(harness.HasLog(engine::LogLevel::Error, "API start adventure failed. Data: "));
  EXPECT_EQ(gameStarts, 0);
  EXPECT_EQ(manager->Energy(), 60);
  EXPECT_FALSE(manager->decreaseEnergy);

  server.accept = true;
  server.fail = true;
  manager->TryStartGame(journey);
  harness.RunFrames(2);
  EXPECT_TRUE(harness.HasLog(engine::LogLevel::Error, "connection reset"));
  EXPECT_FALSE(manager->StartInFlight());
  EXPECT_EQ(manager->Energy(), 60);

  server.fail = false;
  // Goes through without a reset in between, so neither the refusal nor the exception has left a
  // flag that blocks it.
  manager->TryStartGame(journey);
  harness.RunFrames(2);
  EXPECT_EQ(manager->Energy(), 55);
}

TEST_F(EnergyTest, AManagerDestroyedDuringAStartIsLeftAlone) {
  Load(60, 30, false, 0);
  server.open = false;
  manager->TryStartGame(BattleInfo(BattleMode::Journey, DungeonType::Treasure, 0));
  engine::Object::Destroy(&manager->gameObject());
  harness.RunFrames(2);
  server.open = true;
  harness.RunFrames(2);
  // Read from the state because manager now points at a destroyed object; the late answer must
  // neither charge nor announce a start.
  EXPECT_EQ(State().Energy, 60);
  EXPECT_EQ(gameStarts, 0);
}

}  // namespace
