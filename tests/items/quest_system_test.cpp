// The quest model: reports counted on the device and posted one per matching quest, quest claims, milestone
// claims with their reward popup, and the refusals and failures around them.
#include <gtest/gtest.h>

#include "backend/DB/DBHandler.h"
#include "backend/Records/ConfigRecords.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/net/FakeTransport.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Config/ConfigData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Energy/EnergyManager.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "items/CurrencyExt.h"
#include "items/Quests/IQuestScreen.h"
#include "items/Quests/QuestsSystem.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "scenes/GameScenes.h"
#include "templates/HubTemplates.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

using namespace OrvaneTeam;

namespace {

// It is a Panel so the HUD can show it, and an IQuestScreen so the quest system can reach it. The
// counter tells the tests how often a redraw was asked for.
class FakeQuestScreen : public Panel, public IQuestScreen {
 public:
  int redraws = 0;
  void OnQuestUpdated() override { ++redraws; }
};

QuestConfig Quest(const char* id, QuestKey key, uint32_t require, uint32_t reward) {
  QuestConfig quest;
  quest.Id = id;
  quest.Key = key;
  quest.Require = require;
  quest.Reward = reward;
  return quest;
}

ServerItem Reward(ServerItemType type, const char* configId, int amount) {
  ServerItem item;
  item.type = type;
  item.configId = configId;
  item.amount = amount;
  return item;
}

// Both carry the success code 20000. kInventory has an empty list in data and answers the
// inventory reload that follows a milestone claim.
constexpr const char* kOk = R"({"code":20000,"message":"ok","data":null})";
constexpr const char* kInventory = R"({"code":20000,"message":"ok","data":[]})";

struct Quests : ::testing::Test {
  engine::testing::Harness h;
  std::shared_ptr<engine::FakeTransport> fake;
  HUDSystem* hud = nullptr;
  EnergyManager* energy = nullptr;
  FakeQuestScreen* screen = nullptr;
  int currencyEvents = 0;
  int energyEvents = 0;

  void SetUp() override {
    fake = engine::FakeTransport::Install();
    RegisterGameScenes();
    RegisterUiShellTemplates();
    RegisterHubTemplates();
    // The same name is used below in AddPanelSource, and the factory is registered before the HUD
    // is asked for the panel.
    engine::Templates::Register("FakeQuestScreen", [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>();
      root.AddComponent<engine::Image>();
      root.AddComponent<FakeQuestScreen>();
    });
    engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>();
    engine::GameObject::Create("UserDataLoader")->AddComponent<Tessmor::UserDataLoader>();
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    PlayerData::storageData->Energy = 10;
    energy = engine::GameObject::Create("EnergyManager")->AddComponent<EnergyManager>();
    // The manager gets the same entity as PlayerData, so energy it adds can be read back through
    // PlayerData::storageData.
    energy->storageData = PlayerData::storageData;
    energy->OnEnergyChanged += [this] { ++energyEvents; };
    CurrencyExt::onCurrencyChanged += [this] { ++currencyEvents; };
    hud = CreateHud();
    hud->AddPanelSource("PopupLoading");
    hud->AddPanelSource("FakeQuestScreen");
    // The pointer is kept for the whole test and is read even after the screen is hidden, which
    // relies on the HUD keeping the hidden panel alive.
    screen = hud->Show<FakeQuestScreen>(ShowType::KeepCurrent, true);

    auto config = std::make_shared<InitUserConfigWrapper>();
    config->quests.emplace();
    // idle_a and idle_b share one key with different Require values, so a single report has to
    // reach both. OpenHeroChest is in no daily quest.
    config->quests->dailyQuests = {Quest("idle_a", QuestKey::ClaimIdleReward, 2, 10),
                                   Quest("idle_b", QuestKey::ClaimIdleReward, 3, 20),
                                   Quest("sweep", QuestKey::UseSweep, 1, 10),
                                   Quest("login", QuestKey::FirstLogin, 1, 5)};
    QuestRewardMarkPoint mark;
    mark.Point = 20;
    // Gem, coin and energy are credited locally by a claim, while the chest waits for the
    // inventory reload. The same mark serves the daily and the weekly list.
    mark.Rewards = {Reward(ServerItemType::currency, "gem", 50), Reward(ServerItemType::energy, "energy", 2),
                    Reward(ServerItemType::currency, "coin", 100), Reward(ServerItemType::chest, "item_rare_chest", 1)};
    config->quests->DailyQuestMarkPoint = {mark};
    config->quests->WeeklyQuestMarkPoint = {mark};
    ConfigData::ServerConfig = config;

    auto progress = std::make_shared<QuestsProgress>();
    // Each entry starts at progress 0 and unclaimed. "ghost" has no definition in the config, so
    // it covers progress without a quest behind it.
    for (const char* id : {"idle_a", "idle_b", "sweep", "login", "ghost"}) progress->dailyQuests.push_back({id, 0, false});
    PlayerData::storageData->quests = progress;
  }

  QuestsSystem& System() { return QuestsSystem::GetOrCreate(); }
  QuestsProgress& Progress() { return *PlayerData::storageData->quests; }
  // The lookup result is used without a null check, so the id must be in the progress list.
  uint32_t Count(const char* id) { return System().GetQuestProgress(id)->progress; }
  // Returns the bodies of the sent requests whose URL contains path, in the order they are
  // recorded, so one comparison checks number, order and content.
  std::vector<std::string> Posts(std::string_view path) {
    std::vector<std::string> bodies;
    for (const auto& request : fake->requests())
      if (request.url().find(path) != std::string::npos) bodies.push_back(request.body());
    return bodies;
  }
  void ShowLoading() { hud->Show<PopupLoading>(ShowType::KeepCurrent, true); }
  bool LoadingShown() { return hud->GetActivePanel<PopupLoading>() != nullptr; }
  // Gives an empty string when no message box is open, so a comparison with a message text fails
  // instead of reading through null.
  std::string Message() {
    auto* box = hud->GetActivePanel<ShowMessagePanel>();
    return box ? box->txtMessage->text() : std::string();
  }
};

TEST_F(Quests, InitDoneTakesTheLiveStateAndReportsTheFirstLogin) {
  fake->RespondAlways("quest/", 200, kOk);
  System().OnInitDone();
  // The same object, not an equal copy: later changes through the system must show up in the
  // player's data.
  EXPECT_EQ(System().Progress().get(), PlayerData::storageData->quests.get());
  ASSERT_TRUE(System().Config());
  EXPECT_EQ(System().Config()->dailyQuests.size(), 4u);
  EXPECT_EQ(Count("login"), 1u);
  h.RunFrames(2);
  EXPECT_EQ(Posts("quest/add-event-quest"), std::vector<std::string>{R"({"questKey":0,"amount":1})"});
}

TEST_F(Quests, ReportTable) {
  fake->RespondAlways("quest/", 200, kOk);
  System().OnInitDone();
  h.RunFrames(2);
  // Drops the login report sent after OnInitDone, which would otherwise add to the post count of
  // the first row.
  fake->ClearRequests();
  // The three progress values are running totals: each row builds on the ones before it, so a row
  // cannot be moved or removed alone. posts counts only the requests of that row.
  struct Case {
    QuestKey key;
    int count;
    uint32_t idleA, idleB, sweep;
    std::size_t posts;
  };
  const Case cases[] = {
      {QuestKey::OpenHeroChest, 1, 0, 0, 0, 0},    // no daily quest counts it: nothing sent
      {QuestKey::ClaimIdleReward, 1, 1, 1, 0, 2},  // a shared key: both count, one request each
      {QuestKey::UseSweep, 1, 1, 1, 1, 1},
      {QuestKey::ClaimIdleReward, 1, 2, 2, 1, 2},
      {QuestKey::ClaimIdleReward, 1, 3, 3, 1, 2},  // past Require (2): not clamped
      {QuestKey::ClaimIdleReward, 5, 8, 8, 1, 2},  // the count is added, each request still says 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumToString(c.key));
    const int redraws = screen->redraws;
    // Opened first, so that the check below proves the report closes it.
    ShowLoading();
    System().IncrementQuestMilestone(c.key, c.count);
    EXPECT_EQ(screen->redraws, redraws + 1);  // redrawn, matched or not
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Count("idle_a"), c.idleA);
    EXPECT_EQ(Count("idle_b"), c.idleB);
    EXPECT_EQ(Count("sweep"), c.sweep);
    EXPECT_EQ(Count("ghost"), 0u);  // no definition: never counts
    h.RunFrames(2);
    const auto posts = Posts("quest/add-event-quest");
    EXPECT_EQ(posts.size(), c.posts);
    // The amount is 1 in each request, also in the row with count 5, where the local progress goes
    // from 3 to 8.
    for (const auto& body : posts)
      EXPECT_EQ(body, R"({"questKey":)" + std::to_string(static_cast<int>(c.key)) + R"(,"amount":1})");
    fake->ClearRequests();
  }
  // The cached screen is redrawn too.
  hud->Hide<FakeQuestScreen>();
  const int redraws = screen->redraws;
  System().IncrementQuestMilestone(QuestKey::UseSweep, 1);
  EXPECT_EQ(screen->redraws, redraws + 1);
}

TEST_F(Quests, WithoutQuestStateReportsAndClaimsDoNothing) {
  fake->RespondAlways("", 200, kOk);
  // Before OnInitDone.
  System().IncrementQuestMilestone(QuestKey::ClaimIdleReward, 1);
  System().ClaimQuest("idle_a");
  System().ClaimDailyGift(0, ConfigData::ServerConfig->quests->DailyQuestMarkPoint[0]);
  // User data without quests.
  PlayerData::storageData->quests.reset();
  // OnInitDone must not make up an empty quest state when the user data has none.
  System().OnInitDone();
  EXPECT_FALSE(System().Progress());
  System().IncrementQuestMilestone(QuestKey::ClaimIdleReward, 1);
  System().ClaimQuest("idle_a");
  System().ClaimWeeklyGift(0, ConfigData::ServerConfig->quests->WeeklyQuestMarkPoint[0]);
  h.RunFrames(3);
  EXPECT_TRUE(fake->requests().empty());
  EXPECT_FALSE(LoadingShown());
  // Even the redraw is skipped without a quest state, unlike a report in the table test that
  // matches no quest but still redraws.
  EXPECT_EQ(screen->redraws, 0);
}

TEST_F(Quests, ClaimAddsTheRewardToBothBarsBeforeTheServerAnswers) {
  // The answer is held back for good, so the points and the received flag checked below can only
  // come from the local update.
  fake->RespondAlways("quest/", 200, kOk, engine::FakeTransport::kHoldForever);
  System().OnInitDone();
  System().ClaimQuest("idle_a");
  EXPECT_EQ(Progress().dailyPoint, 10u);
  EXPECT_EQ(Progress().weeklyPoint, 10u);
  EXPECT_TRUE(System().GetQuestProgress("idle_a")->received);
  // Claimed once: a second claim pays nothing and sends nothing.
  System().ClaimQuest("idle_a");
  // No definition: no points (the claim is still sent).
  System().ClaimQuest("ghost");
  // Still 10: the repeated claim and the one without a definition add nothing. Two requests go
  // out, not three, because the repeat is stopped before sending.
  EXPECT_EQ(Progress().dailyPoint, 10u);
  EXPECT_EQ(Progress().weeklyPoint, 10u);
  h.RunFrames(2);
  EXPECT_EQ(Posts("quest/claim-quest"), (std::vector<std::string>{R"({"questId":"idle_a"})", R"({"questId":"ghost"})"}));
}

TEST_F(Quests, MilestoneClaimCreditsTheLocalKindsAndShowsEveryReward) {
  fake->RespondAlways("quest/add-event-quest", 200, kOk);
  fake->Respond("quest/claim-mile-stone", 200, kOk);
  fake->Respond("api/pallowin/inventory", 200, kInventory);
  System().OnInitDone();
  const int gems = CurrencyExt::Amount(CurrencyId::gem);
  const int coins = CurrencyExt::Amount(CurrencyId::coin);
  const int chests = PlayerData::storageData->shop->GetChestCount(ChestID::item_rare_chest);
  System().ClaimDailyGift(0, ConfigData::ServerConfig->quests->DailyQuestMarkPoint[0]);
  EXPECT_TRUE(LoadingShown());
  EXPECT_TRUE(h.HasLog(R"(API QUEST CLAIM MILESTONE SEND BODY: {"index":0,"isDayly":true})"));
  ASSERT_TRUE(h.RunUntil([&] { return hud->GetActivePanel<ShopRewardPanel>() != nullptr; }, 2.0));
  EXPECT_TRUE(h.HasLog(R"(API QUEST CLAIM MILESTONE SUCCESS: "{\"code\":20000)"));
  EXPECT_EQ(Progress().dailyClaimedMileStone, std::vector<uint32_t>{0});
  EXPECT_TRUE(Progress().weeklyClaimedMileStone.empty());
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::gem), gems + 50);
  // One event for gem and one for coin. Energy raises its own event, once, as it goes from 10 to
  // 12.
  EXPECT_EQ(currencyEvents, 2);
  EXPECT_EQ(PlayerData::storageData->Energy, 12);
  EXPECT_EQ(energyEvents, 1);
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::coin), coins + 100);  // as the server credits them
  EXPECT_EQ(PlayerData::storageData->shop->GetChestCount(ChestID::item_rare_chest), chests);  // with the reload
  // All four rewards are shown, the chest too, although its local count has not moved.
  EXPECT_EQ(hud->GetActivePanel<ShopRewardPanel>()->cgList.size(), 4u);
  EXPECT_EQ(Posts("api/pallowin/inventory").size(), 1u);
  EXPECT_FALSE(LoadingShown());
  EXPECT_GE(screen->redraws, 1);
}

TEST_F(Quests, RefusedOrFailedMilestoneClaimChangesNothing) {
  fake->RespondAlways("quest/add-event-quest", 200, kOk);
  System().OnInitDone();
  const int gems = CurrencyExt::Amount(CurrencyId::gem);
  // A refusal inside a 200 answer, a 200 answer that is not JSON, and a plain 500 must end alike:
  // an error log with the raw body, the message, no credit, no claimed index and no reload.
  struct Case {
    long status;
    const char* body;
  } cases[] = {{200, R"({"code":40001,"message":"Milestone not reached"})"}, {200, "not json"}, {500, "down"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    h.ClearLogs();
    fake->Respond("quest/claim-mile-stone", c.status, c.body);
    System().ClaimWeeklyGift(0, ConfigData::ServerConfig->quests->WeeklyQuestMarkPoint[0]);
    h.RunFrames(5);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, std::string("API CLAIM MILESTONE FAIL: ") + c.body));
    EXPECT_EQ(Message(), QuestsSystem::kClaimFailMessage);
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(Progress().weeklyClaimedMileStone.empty());
    EXPECT_EQ(hud->GetActivePanel<ShopRewardPanel>(), nullptr);
    EXPECT_EQ(CurrencyExt::Amount(CurrencyId::gem), gems);
    EXPECT_TRUE(Posts("api/pallowin/inventory").empty());
    // Closed so that the next case cannot pass on the message left by this one.
    hud->Hide<ShowMessagePanel>();
  }
}

TEST_F(Quests, FailedInventoryReloadKeepsTheClaimAndStillShowsTheRewards) {
  fake->RespondAlways("quest/add-event-quest", 200, kOk);
  fake->Respond("quest/claim-mile-stone", 200, kOk);
  // The claim itself succeeds and only the reload after it fails, so the claimed index and the
  // local credits have to stay.
  fake->FailConnection("api/pallowin/inventory", "Cannot connect");
  System().OnInitDone();
  const int gems = CurrencyExt::Amount(CurrencyId::gem);
  System().ClaimWeeklyGift(0, ConfigData::ServerConfig->quests->WeeklyQuestMarkPoint[0]);
  ASSERT_TRUE(h.RunUntil([&] { return hud->GetActivePanel<ShopRewardPanel>() != nullptr; }, 2.0));
  EXPECT_EQ(Posts("quest/claim-mile-stone"), std::vector<std::string>{R"({"index":0,"isDayly":false})"});
  EXPECT_EQ(Progress().weeklyClaimedMileStone, std::vector<uint32_t>{0});
  EXPECT_EQ(Message(), QuestsSystem::kInventoryFailMessage);
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::gem), gems + 50);
  EXPECT_EQ(PlayerData::storageData->Energy, 12);
  EXPECT_FALSE(LoadingShown());
  // The popup is in front of the message.
  const auto& stack = hud->panels;
  // The last entry of panels is the front one. The popup has to end up after the failure message,
  // or the message would cover the rewards.
  ASSERT_FALSE(stack.empty());
  EXPECT_NE(dynamic_cast<ShopRewardPanel*>(stack.back().get()), nullptr);
}

}  // namespace
