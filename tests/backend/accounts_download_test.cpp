// The sign-in download: seven steps in order, each failure ending it, and nothing of a failed download reaching
// the player state.
#include <gtest/gtest.h>

#include "accounts_fixture.h"
#include "backend/Records/ConfigRecords.h"
#include "foundation/Config/ConfigData.h"
#include "foundation/Config/EventRunningData.h"

using namespace accounts_test;
using OrvaneTeam::PlayerData;

namespace {

class AccountsDownload : public AccountsScene {
 protected:
  void SetUp() override {
    AccountsScene::SetUp();
    // The local save: journey level 1, one coin, no owned heroes.
    auto saved = std::make_shared<OrvaneTeam::PlayerStorageDataEntity>();
    saved->JourneyLevel = 1;
    OrvaneTeam::PlayerCurrency coin;
    coin.amount = OrvaneTeam::Currency(1);
    saved->currencies = {coin};
    saved->versionSave = 4;
    PlayerData::storageData = saved;
  }

  struct Outcome {
    int done = 0;
    int failed = 0;
    std::string reason;
  };

  std::shared_ptr<Outcome> Start() {
    auto outcome = std::make_shared<Outcome>();
    loader->StartDownload([outcome] { ++outcome->done; },
                          [outcome](const std::string& reason) {
                            ++outcome->failed;
                            outcome->reason = reason;
                          });
    return outcome;
  }

  std::shared_ptr<Outcome> Run() {
    auto outcome = Start();
    EXPECT_TRUE(h.RunUntil([&] { return outcome->done + outcome->failed > 0; }, 10.0));
    h.RunFrames(3);
    return outcome;
  }
};

TEST_F(AccountsDownload, AllStepsInOrderThenDone) {
  ScriptDownload();
  auto* live = PlayerData::storageData.get();
  auto outcome = Run();

  EXPECT_EQ(outcome->done, 1);
  EXPECT_EQ(outcome->failed, 0);
  EXPECT_EQ(StepsSent(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(h.HasLog("LoadUserData: All data loaded successfully"));
  EXPECT_FALSE(loader->IsDownloading());

  // Written in place: every holder of the live state sees the download.
  ASSERT_EQ(PlayerData::storageData.get(), live);
  const auto& s = *PlayerData::storageData;
  EXPECT_EQ(s.JourneyLevel, 3);
  EXPECT_EQ(s.versionSave, 4) << "a field the server does not send keeps the local save's value";
  ASSERT_EQ(s.userItems.size(), 1u);
  ASSERT_EQ(s.ownedCharacters.size(), 1u);
  EXPECT_EQ(s.ownedCharacters[0].characterName, OrvaneTeam::CharacterName::Shiba);
  // The wallet is written by game/user and then by the talent step, whose balances win.
  ASSERT_EQ(s.currencies.size(), 4u);
  EXPECT_EQ(s.currencies[0].amount, OrvaneTeam::Currency(100));
  EXPECT_EQ(s.currencies[3].amount, OrvaneTeam::Currency(9));
  EXPECT_EQ(s.talentTree->hpTalentLevel, 4);
  EXPECT_EQ(s.talentTree->defBonusRank, 6);
  EXPECT_EQ(s.talentTree->nextStatsPrice.size(), 1u);
  ASSERT_TRUE(s.listPlayerItems.contains("it-1"));
  const auto* slot0 = s.listPlayerHeroSlots.TryGet(OrvaneTeam::FormationSlots::Slot01);
  ASSERT_NE(slot0, nullptr);
  EXPECT_EQ(slot0->equipmentSlots.size(), 1u) << "the equipped item of the reply that names slot 0";
  ASSERT_EQ(s.shop->dailyPacks.size(), 1u);
  EXPECT_EQ(s.shop->dailyPacks[0].packId, "p1");
  EXPECT_TRUE(OrvaneTeam::ConfigData::ServerConfig != nullptr);
}

// Each step's failures end the download at that step: the chain message is the reason, no later step is sent,
// and the live state is still the local save.
TEST_F(AccountsDownload, FailureTable) {
  struct Case {
    int step;
    const char* reply;  // nullptr: a failed transfer
    const char* message;
  };
  const Case cases[] = {
      {0, nullptr, "LoadUserData: Failed to init user data"},
      {0, R"({"code":50000})", "LoadUserData: Failed to init user data"},
      {0, "not json", "LoadUserData: Failed to init user data"},
      {1, nullptr, "LoadUserData: Failed to get user item data"},
      {1, "[1,", "LoadUserData: Failed to get user item data"},
      {2, nullptr, "LoadUserData: Failed to load user data"},
      {2, R"({"code":40012})", "LoadUserData: Failed to load user data"},
      {2, R"({"code":20000,"data":{"userId":"u1"}})", "LoadUserData: Failed to load user data"},
      {2, R"({"code":20000,"data":{"userId":"u1","dataStorage":{"heroSlots":[{"slotNumber":0,"characterName":"Nobody"}]}}})",
       "LoadUserData: Failed to load user data"},
      {2, R"({"code":20000,"data":{"userId":"u1","dataStorage":{"lastOnlineTime":"yesterday"}}})",
       "LoadUserData: Failed to load user data"},
      {3, nullptr, "LoadUserData: Failed to get owned characters"},
      {3, R"({"code":50000})", "LoadUserData: Failed to get owned characters"},
      {3, R"({"code":20000})", "LoadUserData: Failed to get owned characters"},
      {4, nullptr, "LoadUserData: Failed to get talent tree data"},
      {4, R"({"code":50000})", "LoadUserData: Failed to get talent tree data"},
      {5, nullptr, "LoadUserData: Failed to get user item data"},
      {5, R"({"code":20000})", "LoadUserData: Failed to get user item data"},
      {5, "{", "LoadUserData: Failed to get user item data"},
      {6, R"({"code":50000})", "LoadUserData: Failed to get shop data"},
      {6, nullptr, "LoadUserData: Failed to get shop data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kStepPaths[c.step]) + " " + (c.reply ? c.reply : "transfer failure"));
    fake = engine::FakeTransport::Install();
    fake->RespondAlways("/user/", 200, R"({"code":20000,"data":true})");
    h.ClearLogs();
    auto replies = GoodReplies();
    for (int i = 0; i < c.step; ++i) fake->Respond(kStepPaths[i], 200, replies[i]);
    if (c.reply) {
      fake->Respond(kStepPaths[c.step], 200, c.reply);
    } else {
      fake->FailConnection(kStepPaths[c.step], "Cannot connect to destination host");
    }
    auto outcome = Run();
    EXPECT_EQ(outcome->done, 0);
    EXPECT_EQ(outcome->failed, 1);
    EXPECT_EQ(outcome->reason, c.message);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, c.message));
    EXPECT_FALSE(h.HasLog("All data loaded successfully"));
    EXPECT_EQ(static_cast<int>(StepsSent().size()), c.step + 1) << "no later step is sent";
    const auto& s = *PlayerData::storageData;
    EXPECT_EQ(s.JourneyLevel, 1);
    ASSERT_EQ(s.currencies.size(), 1u) << "nothing of a failed download is written";
    EXPECT_TRUE(s.ownedCharacters.empty());
    EXPECT_TRUE(s.userItems.empty());
    EXPECT_FALSE(loader->IsDownloading());
  }
}

// A code other than 20000 does not fail the inventory or the items step: they keep what was saved.
TEST_F(AccountsDownload, InventoryAndItemsRefusedKeepTheirSavedContent) {
  PlayerData::storageData->userItems = {OrvaneTeam::ServerItem{}};
  PlayerData::storageData->userItems[0].id = "saved";
  auto replies = GoodReplies();
  replies[1] = R"({"code":50000})";
  replies[5] = R"({"code":50000})";
  ScriptDownload(replies);
  auto outcome = Run();
  EXPECT_EQ(outcome->done, 1);
  ASSERT_EQ(PlayerData::storageData->userItems.size(), 1u);
  EXPECT_EQ(PlayerData::storageData->userItems[0].id, "saved");
  EXPECT_TRUE(PlayerData::storageData->listPlayerItems.empty());
}

// The download writes nothing and sends nothing before the local save is in place.
TEST_F(AccountsDownload, WaitsForTheLocalSave) {
  Tessmor::UserDataLoader::SetLocalSaveLoaded(false);
  ScriptDownload();
  auto outcome = Start();
  h.RunFor(5);
  EXPECT_TRUE(StepsSent().empty());
  EXPECT_EQ(outcome->done, 0);

  // The local-save loader puts a new object in place and then lets the download go.
  auto loaded = std::make_shared<OrvaneTeam::PlayerStorageDataEntity>();
  loaded->numberPlayGame = 17;
  PlayerData::storageData = loaded;
  Tessmor::UserDataLoader::SetLocalSaveLoaded(true);
  ASSERT_TRUE(h.RunUntil([&] { return outcome->done == 1; }, 10.0));
  EXPECT_EQ(PlayerData::storageData.get(), loaded.get());
  EXPECT_EQ(loaded->JourneyLevel, 3);
  EXPECT_EQ(loaded->numberPlayGame, 0) << "the server's value";
}

// A second sign-in while a download runs joins it: one set of requests, both callers hear the outcome.
TEST_F(AccountsDownload, OneDownloadInFlight) {
  ScriptDownload();
  auto first = Start();
  h.RunFrames(1);
  auto second = Start();
  ASSERT_TRUE(h.RunUntil([&] { return first->done == 1 && second->done == 1; }, 10.0));
  h.RunFrames(5);
  EXPECT_EQ(StepsSent().size(), 7u);
  EXPECT_EQ(first->done + second->done, 2);
}

// Steps used alone after start-up write the live state at once.
TEST_F(AccountsDownload, StandaloneFetchersAndAwaitBridge) {
  fake->Respond(kStepPaths[5], 200, GoodReplies()[5]);
  auto task = Tessmor::UserDataLoader::WaitForCoroutine(*loader, loader->LoadUserItemData(nullptr));
  task.Start();
  ASSERT_TRUE(h.RunUntil([&] { return task.IsCompleted(); }, 5.0));
  EXPECT_TRUE(task.Result());
  EXPECT_TRUE(PlayerData::storageData->listPlayerItems.contains("it-1"));

  int errors = 0;
  fake->Respond(kStepPaths[3], 200, R"({"code":50000})");
  loader->GetOwnedCharacterData(nullptr, [&] { ++errors; });
  h.RunFrames(3);
  EXPECT_EQ(errors, 1);
}

}  // namespace
