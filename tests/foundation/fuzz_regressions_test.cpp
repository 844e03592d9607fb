// Save files and replies that fuzzing found to break the player state (inputs under fuzz/regressions/ too).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/time/Runtime.h"
#include "foundation/Contexts/AuthContext.h"
#include "foundation/Contexts/MainContext.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataExts.h"
#include "foundation/Data/PlayerDataStorage.h"
#include "foundation/Pool/ObjectPool.h"
#include "items/ServerItem.h"

namespace {

using namespace OrvaneTeam;
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

class FuzzRegressions : public ::testing::Test {
 protected:
  // Starts the game from a save file holding `save` and runs it to Home.
  void StartFrom(const std::string& save) {
    std::ofstream(PlayerData::PlayerStorageDataPath()) << save;
    engine::SceneManager::Register("Home", [](engine::Scene&) {});
    auto* root = engine::GameObject::Create("StartUp");
    root->AddComponent<AuthContext>()->authProviderType = Tessmor::AuthProviderType::None;
    main = root->AddComponent<MainContext>();
    root->AddComponent<ObjectPool>();
    main->InitContext();
    main->StartGame();
    // The first save is written on a worker thread: let each wait see it finish.
    for (int i = 0; i < 200 && !MainContext::loadedData(); ++i) {
      PlayerDataStorage::WaitForWrites();
      h.RunFrames(5, 10.0);
    }
    ASSERT_TRUE(MainContext::loadedData());
  }
  void Pause(bool paused) {
    engine::Runtime::Instance().SetApplicationPause(paused);
    PlayerDataStorage::WaitForWrites();
  }

  engine::testing::Harness h;
  MainContext* main = nullptr;
};

// The start-up's save version and the pause's session count overflowed (undefined behaviour) for a save that
// held them at the end of their range; they now stay there.
TEST_F(FuzzRegressions, StartUpCountersAtTheEndOfTheirRangeStayThere) {
  StartFrom(R"({"versionSave":2147483647,"Session":-2147483648})");
  EXPECT_EQ(PlayerData::storageData->versionSave, kMax);
  Pause(false);  // back from a pause that was never seen: one session less, at most down to the minimum
  EXPECT_EQ(PlayerData::storageData->Session, kMin);
}

TEST_F(FuzzRegressions, APauseWithTheSessionCountAtItsMaximumSavesItUnchanged) {
  StartFrom(R"({"versionSave":0,"Session":2147483647})");
  Pause(true);
  EXPECT_EQ(PlayerData::storageData->Session, kMax);
  Pause(false);
  EXPECT_EQ(PlayerData::storageData->Session, kMax - 1);
}

// A save version at its maximum stays there when the state is saved again.
TEST_F(FuzzRegressions, ASaveWithTheVersionAtItsMaximumKeepsIt) {
  PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
  PlayerData::storageData->versionSave = kMax;
  PlayerData::SaveData();
  PlayerDataStorage::WaitForWrites();
  EXPECT_EQ(PlayerData::storageData->versionSave, kMax);
}

// An energy reward from the server never takes the count past the end of int.
TEST_F(FuzzRegressions, AnEnergyRewardPastTheEndOfIntKeepsTheCountInRange) {
  PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
  ServerItem reward;
  reward.configId = "energy";
  reward.type = ServerItemType::energy;
  reward.amount = kMax;
  PlayerDataExts::AddReward({reward});
  EXPECT_EQ(PlayerData::storageData->Energy, kMax);
}

}  // namespace
