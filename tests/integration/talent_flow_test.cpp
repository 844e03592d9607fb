// The talent tree and the travel screen against the stand-in server on the virtual clock: talents bought to half
// a rank and to a rank-up, two hours of idle rewards claimed, one journey swept.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "engine/core/Scene.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "home/Talent/ProgressBarUI.h"
#include "home/Talent/TalentUpUI.h"
#include "foundation/Contexts/MainContext.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "home/Idle/AFKPanel.h"
#include "home/Idle/IdleFeaturePanel.h"
#include "home/Idle/IdleExt.h"
#include "home/Idle/IdleSystem.h"
#include "home/Talent/TalentLevelUpPanel.h"
#include "home/Talent/TalentTreePanel.h"
#include "home/Talent/ThreeBtnUpTalent.h"
#include "items/CurrencyExt.h"
#include "items/Quests/QuestsSystem.h"
#include "scenes/GameSetup.h"
#include "stand_in_game.h"
#include "templates/TalentTemplates.h"
#include "ui_shell/HUDSystem.h"
#include "fixture_copy.h"

namespace {

using namespace OrvaneTeam;
using nlohmann::json;

const engine::DateTime kStart(2026, 12, 27, 10, 0, 0, engine::DateTimeKind::Utc);
// The same moment as kStart in the form the fixture stores, and again as seconds in SetUp. All
// three must change together, or the idle time is no longer two hours.
constexpr const char* kStartText = "2026-12-27T10:00:00Z";

std::filesystem::path RichFixtures(const std::filesystem::path& dir) {
  return pallowin::testing::CopyFixtures(dir, [](json& player) {
    // Thirty purchases in the first rank cost 30 x 470 = 14100, so 20000 pays for them without
    // counting on the midpoint reward.
    player["dataStorage"]["currencies"]["coin"] = 20000;
    player["dataStorage"]["userStateOfflineReward"]["lastUpdateTime"] = kStartText;
  });
}

class TalentFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    pallowin::devserver::DevServerOptions options;
    options.fixturesDir = RichFixtures(dir);
    options.accessTokenLifetime = std::chrono::hours(24);
    server = std::make_unique<pallowin::devserver::DevServer>(options);
    const auto start = std::chrono::system_clock::from_time_t(1798365600);  // kStart
    // Returns a constant, so the server's time does not run on with the frames; it moves only by
    // AdvanceClock.
    server->SetClock([start] { return start; });
    h.SetWallClock(kStart);
    server->Start(0);
    // Comes last: the program needs the server started and both clocks set before its first
    // request.
    pallowin::testing::StartProgramAgainst(h, *server);
  }
  void TearDown() override {
    // The transport is shared static state that would outlive this fixture, so it is dropped
    // before the server it talks to stops.
    engine::WebRequest::SetTransport(nullptr);
    server->Stop();
    std::filesystem::remove_all(dir);
  }

  bool AtHome() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // The scene can be active before the player's data is there, so both are required.
    return scene && scene->name() == "Home" && MainContext::loadedData();
  }
  json ServerStorage() { return json::parse(server->StateJson())["player"]["dataStorage"]; }
  static int IdleQuestProgress() {
    for (const auto& quest : QuestsSystem::Ins()->Progress()->dailyQuests)
      if (quest.questId == "quest_idle_claim") return static_cast<int>(quest.progress);
    // A missing quest cannot pass for progress: with -1 before and after, the test's check for one
    // more than before fails.
    return -1;
  }
  long long ServerCoins() { return ServerStorage()["currencies"]["coin"].get<long long>(); }

  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("talent_flow_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  engine::testing::Harness h;
  std::unique_ptr<pallowin::devserver::DevServer> server;
};

TEST_F(TalentFlow, BuyToARankUpClaimTwoHoursAndSweepOnce) {
  ASSERT_TRUE(h.RunUntil([this] { return AtHome(); }, 30.0));
  HUDSystem* hud = HUDSystem::Instance();
  ASSERT_TRUE(IdleExt::IdleSystem) << "the home scene has its idle system";
  TalentTreePanel* tree = hud->Show<TalentTreePanel>(ShowType::KeepCurrent, true);
  ASSERT_NE(tree, nullptr);
  h.RunFrames(3);
  ThreeBtnUpTalent& buttons = *tree->threeBtnUpTalent;
  // The index runs against the rank: rank 1 is 4, and after the rank-up below rank 2 is 3.
  ASSERT_EQ(tree->rankIndex, 4) << "a new account is drawn at the first rank";

  const UpType order[] = {UpType::HP, UpType::ATK, UpType::DEF};
  // Runs parallel to order, so one index picks both the talent to check and the button to tap.
  // Thirty taps in turn give each talent ten.
  engine::Button* tap[] = {buttons.upHpBtn.get(), buttons.upAtkBtn.get(), buttons.upDefBtn.get()};
  for (int purchase = 0; purchase < 30; ++purchase) {
    const int i = purchase % 3;
    ASSERT_TRUE(buttons.CanUpgrade(order[i])) << purchase;
    engine::testing::Pointer::Click(tap[i]->gameObject());
    // Gives the tap a frame to be handled before the wait looks at Buying(), which could otherwise
    // end at once.
    h.RunFrames(1);
    ASSERT_TRUE(h.RunUntil([&] { return !buttons.Buying(); }, 30.0)) << purchase;
    EXPECT_EQ(CurrencyExt::Amount(CurrencyId::coin), ServerCoins()) << "the wallet is the server's, purchase " << purchase;
    // purchase counts from 0, so this is the fifteenth, the middle of the rank, where the reward
    // is claimed. Bar 4 belongs to rank 1, as rankIndex does above.
    if (purchase == 14) {
      EXPECT_TRUE(PlayerData::storageData->talentTree->IsRewardClaimed(1));
      EXPECT_TRUE(tree->progressBars[4]->tickReward->activeSelf());
    }
  }
  EXPECT_EQ(server->RequestsTo("api/pallowin/talent-tree/buy").size(), 30u);
  EXPECT_EQ(PlayerData::storageData->talentTree->rankTalent, 2);
  EXPECT_EQ(ServerStorage().is_object(), true);
  EXPECT_TRUE(buttons.TalentTreeUpUI->gameObject().activeSelf()) << "the rank-up popup";
  EXPECT_EQ(tree->rankIndex, 3);
  EXPECT_EQ(buttons.hpUI->buffAddtxt->text(), "+16");
  buttons.TalentTreeUpUI->OnConfirm();
  hud->Hide<TalentTreePanel>();

  const int energyBefore = PlayerData::storageData->Energy;
  const long long serverEnergyBefore = ServerStorage()["energy"].get<long long>();
  // Both clocks go forward by the same two hours: the panel shows the time that passed on the
  // device, while the claim is stamped with the server's time.
  h.AdvanceWallClock(engine::TimeSpan(2, 0, 0));
  server->AdvanceClock(std::chrono::hours(2));
  IdleFeaturePanel* travel = hud->Show<IdleFeaturePanel>(ShowType::KeepCurrent, true);
  ASSERT_NE(travel, nullptr);
  h.RunFrames(2);
  engine::testing::Pointer::Click(travel->btnIdle->gameObject());
  h.RunFrames(2);
  AFKPanel& afk = *travel->afkPanel;
  // The seconds are left out, since the device's clock may run on with the frames.
  EXPECT_EQ(afk.txtTime->text().substr(0, 6), "02:00:");
  ASSERT_TRUE(afk.buttonClaim->interactable());
  const long long coinsBeforeClaim = CurrencyExt::Amount(CurrencyId::coin);
  // Earlier steps may have sent reports too, so only the increase from here on is checked.
  const std::size_t questReports = server->RequestsTo("api/pallowin/quest/add-event-quest").size();
  ASSERT_NE(QuestsSystem::Ins(), nullptr);
  const int idleQuest = IdleQuestProgress();
  engine::testing::Pointer::Click(afk.buttonClaim->gameObject());
  // Called with no frame run since the tap, so the first claim cannot have been answered yet.
  afk.Claim();  // a second tap while the first is on its way does nothing
  ASSERT_TRUE(h.RunUntil([&] { return !afk.Claiming(); }, 30.0));
  h.RunFrames(2);
  EXPECT_EQ(server->RequestsTo("api/pallowin/idle/claim").size(), 1u);
  EXPECT_GT(CurrencyExt::Amount(CurrencyId::coin), coinsBeforeClaim);
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::coin), ServerCoins());
  // An exact match is possible because the server's clock stands still at 12:00:00. A time taken
  // from the device could be off by the frames run since.
  EXPECT_EQ(PlayerData::storageData->userStateOfflineReward->lastUpdateTime(), kStart + engine::TimeSpan(2, 0, 0));
  EXPECT_FALSE(afk.gameObject().activeSelf());
  EXPECT_EQ(IdleQuestProgress(), idleQuest + 1) << "the claim counts for the idle quests";
  // The reports go out without waiting for each other's answer: wait for both to arrive.
  const auto reports = [&] { return server->RequestsTo("api/pallowin/quest/add-event-quest").size(); };
  // Waits for at least two more reports; the extra frames that follow give a wrong third one time
  // to arrive before the exact count.
  EXPECT_TRUE(h.RunUntil([&] { return reports() >= questReports + 2; }, 10.0));
  h.RunFrames(5);
  EXPECT_EQ(reports(), questReports + 2) << "one report per idle quest, once";

  travel->OnStartTravel();
  travel->OnStartTravel();  // one sweep at a time
  ASSERT_TRUE(h.RunUntil([&] { return !travel->Sweeping(); }, 30.0));
  h.RunFrames(2);
  EXPECT_EQ(server->RequestsTo("api/pallowin/journey/sweep-typed").size(), 1u);
  // Both energy amounts were read before the two hours were added, so this also expects no energy
  // gained in that time: the only change is the 5 that one sweep costs. A second sweep would make
  // it 10.
  EXPECT_EQ(PlayerData::storageData->Energy, energyBefore - 5);
  EXPECT_EQ(ServerStorage()["energy"].get<long long>(), serverEnergyBefore - 5);
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::coin), ServerCoins());
}

}  // namespace
