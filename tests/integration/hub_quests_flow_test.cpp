// The hub against the stand-in server: from "Home" quest events are reported, a quest and a milestone are claimed,
// and the server's request log, the wallet and the saved "PlayerData.dat" agree.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "engine/core/Scene.h"
#include "engine/json/Json.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Button.h"
#include "foundation/Contexts/MainContext.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataStorage.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "home/Adventure/AdventurePanel.h"
#include "home/Hub/BottomPanel.h"
#include "items/CurrencyExt.h"
#include "items/Quests/QuestsSystem.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "scenes/GameSetup.h"
#include "stand_in_game.h"
#include "ui_shell/HUDSystem.h"

namespace {

using namespace OrvaneTeam;
using nlohmann::json;

class HubQuestsFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Start(0);
    pallowin::testing::StartProgramAgainst(h, server);
  }
  void TearDown() override {
    // The transport goes before the server stops, so no late report is sent to a server that is
    // gone.
    engine::WebRequest::SetTransport(nullptr);
    server.Stop();
  }

  bool InScene(const char* name) {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->name() == name;
  }
  // Gives the bodies in the order they were logged. They are compared as text, so the order of the
  // keys matters as well.
  std::vector<std::string> Bodies(const char* path) {
    std::vector<std::string> bodies;
    for (const auto& request : server.RequestsTo(path)) bodies.push_back(request.body);
    return bodies;
  }
  json ServerQuests() { return json::parse(server.StateJson())["player"]["dataStorage"]["quests"]; }
  long long ServerCurrency(const char* id) {
    // A missing id yields null, and get throws on null, so a mistyped currency fails the test and
    // does not read as 0.
    return json::parse(server.StateJson())["player"]["dataStorage"]["currencies"][id].get<long long>();
  }

  engine::testing::Harness h;
  pallowin::devserver::DevServer server;
};

TEST_F(HubQuestsFlow, ReportsClaimsAndMilestoneAgreeWithTheServerAndTheSave) {
  ASSERT_TRUE(h.RunUntil([this] { return InScene("Home") && MainContext::loadedData(); }, 30.0));
  QuestsSystem* quests = QuestsSystem::Ins();
  ASSERT_NE(quests, nullptr);
  ASSERT_TRUE(quests->Progress() && quests->Config());
  // Both are the same object, not two equal copies: progress made through the quest system is
  // thereby in the data that gets saved.
  EXPECT_EQ(quests->Progress().get(), PlayerData::storageData->quests.get());
  // The home scene opens on the home screen with its tab raised.
  ASSERT_TRUE(h.RunUntil([] { return HUDSystem::Instance()->IsShowingPanel<AdventurePanel>(); }, 5.0));
  ASSERT_NE(BottomPanel::Instance(), nullptr);
  EXPECT_EQ(BottomPanel::Instance()->activeTab(), BottomPanel::Tab::Adventure);

  // The sign-in reported the first login.
  ASSERT_TRUE(h.RunUntil([&] { return Bodies("/api/pallowin/quest/add-event-quest").size() == 1; }, 5.0));
  EXPECT_EQ(Bodies("/api/pallowin/quest/add-event-quest")[0], R"({"questKey":0,"amount":1})");

  // Two quests count the idle claim: two reports.
  quests->IncrementQuestMilestone(QuestKey::ClaimIdleReward, 1);
  // The local progress moves within the call, before any reply. One call raised two quests, so two
  // reports join the one from the sign-in, which makes three.
  EXPECT_EQ(quests->GetQuestProgress("quest_idle_claim")->progress, 1u);
  EXPECT_EQ(quests->GetQuestProgress("quest_idle_claim_three")->progress, 1u);
  ASSERT_TRUE(h.RunUntil([&] { return Bodies("/api/pallowin/quest/add-event-quest").size() == 3; }, 5.0));

  quests->ClaimQuest("quest_first_login");
  quests->ClaimQuest("quest_idle_claim");
  // The two claims together bring 20 points, counted locally before the server has answered.
  EXPECT_EQ(quests->Progress()->dailyPoint, 20u);
  EXPECT_EQ(quests->Progress()->weeklyPoint, 20u);
  ASSERT_TRUE(h.RunUntil([&] { return Bodies("/api/pallowin/quest/claim-quest").size() == 2; }, 5.0));
  // Two logged requests do not yet show that the replies were handled, so the program runs a
  // little longer before the server's points are compared.
  h.RunFor(0.5);
  EXPECT_EQ(ServerQuests()["dailyPoint"], 20);

  // Taken after the quest claims, so the differences below belong to the milestone alone.
  const int gems = CurrencyExt::Amount(CurrencyId::gem);
  const int energy = PlayerData::storageData->Energy;
  const long long serverCoins = ServerCurrency("coin");
  quests->ClaimDailyGift(0, quests->Config()->DailyQuestMarkPoint[0]);
  ShopRewardPanel* popup = nullptr;
  // The popup comes at the end of the claim, after the inventory reload, so the checks below need
  // no further wait.
  ASSERT_TRUE(h.RunUntil([&] { return (popup = HUDSystem::Instance()->GetActivePanel<ShopRewardPanel>()) != nullptr; }, 10.0));
  EXPECT_EQ(Bodies("/api/pallowin/quest/claim-mile-stone"), std::vector<std::string>{R"({"index":0,"isDayly":true})"});
  EXPECT_EQ(server.RequestsTo("/api/pallowin/inventory").size(), 2u);  // the sign-in's and the reload
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::gem), gems + 50);
  EXPECT_EQ(PlayerData::storageData->Energy, energy + 2);
  EXPECT_EQ(quests->Progress()->dailyClaimedMileStone, std::vector<uint32_t>{0});
  EXPECT_EQ(ServerCurrency("gem"), gems + 50);
  EXPECT_EQ(ServerCurrency("coin"), serverCoins);  // this milestone has no coins
  EXPECT_EQ(ServerQuests()["dailyClaimedMileStone"], json::array({0}));

  // The confirm button is not necessarily active when the popup appears, and a click before that
  // would not count.
  ASSERT_TRUE(h.RunUntil([&] { return popup->confirmBtn->gameObject().activeSelf(); }, 5.0));
  engine::testing::Pointer::Click(popup->confirmBtn->gameObject());
  h.RunFrames(2);
  EXPECT_FALSE(HUDSystem::Instance()->IsShowingPanel<ShopRewardPanel>());

  // The claim again: the server refuses, nothing is appended or credited.
  quests->ClaimDailyGift(0, quests->Config()->DailyQuestMarkPoint[0]);
  // A refused claim brings no popup to wait for, so a fixed second is given for the reply to
  // arrive and change something if it could.
  h.RunFor(1.0);
  EXPECT_EQ(quests->Progress()->dailyClaimedMileStone, std::vector<uint32_t>{0});
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::gem), gems + 50);

  // Saving happens in the background; the file is complete for this check once the pending writes
  // are done.
  PlayerDataStorage::WaitForWrites();
  PlayerStorageDataEntity onDisk;
  auto saved = engine::Storage::ReadText(PlayerData::PlayerStorageDataPath());
  std::string error;
  ASSERT_TRUE(saved.text && engine::json::TryParse(*saved.text, onDisk, error)) << error;
  ASSERT_TRUE(onDisk.quests);
  EXPECT_EQ(onDisk.quests->dailyPoint, 20u);
  EXPECT_EQ(onDisk.quests->dailyClaimedMileStone, std::vector<uint32_t>{0});
  EXPECT_EQ(onDisk.Energy, energy + 2);
  // Starts at -1, so a save without a gem entry fails the comparison.
  long long savedGems = -1;
  for (const auto& currency : onDisk.currencies)
    if (currency.id == CurrencyId::gem) savedGems = currency.amount.value.ToInt64();
  EXPECT_EQ(savedGems, gems + 50);
}

}  // namespace
