// The quest screen: rows with Go or Claim, the two point bars with their chests, the Go table and the countdown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/DB/DBHandler.h"
#include "backend/Records/ConfigRecords.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/net/FakeTransport.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Config/ConfigData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "home/Idle/IdleFeaturePanel.h"
#include "items/Dungeon/DungeonPanel.h"
#include "items/Quests/QuestPanel.h"
#include "items/Quests/QuestPanelParts/QuestDayUI.h"
#include "items/Quests/QuestPanelParts/QuestPeriodUI.h"
#include "items/Quests/QuestPanelParts/QuestSingleChestUI.h"
#include "items/Quests/QuestPanelParts/QuestTaskUI.h"
#include "items/Quests/QuestPanelParts/QuestWeekUI.h"
#include "items/Quests/QuestsSystem.h"
#include "scenes/GameScenes.h"
#include "templates/HubTemplates.h"
#include "templates/InventoryTemplates.h"
#include "templates/TalentTemplates.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"

using namespace OrvaneTeam;
using engine::DateTime;
using engine::DateTimeKind;

namespace {

QuestConfig Quest(const char* id, QuestKey key, uint32_t require, uint32_t reward) {
  QuestConfig quest;
  quest.Id = id;
  quest.Name = std::string("Do ") + id;
  quest.Key = key;
  quest.Require = require;
  quest.Reward = reward;
  return quest;
}

QuestRewardMarkPoint Mark(uint32_t point) {
  QuestRewardMarkPoint mark;
  mark.Point = point;
  return mark;
}

// Collects the component of each active sibling of the sample, in order. The sample itself is left
// out even when it is active, and it must have a parent.
template <class T>
std::vector<T*> Copies(const T& sample) {
  std::vector<T*> shown;
  engine::Transform* parent = sample.transform().parent();
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::GameObject& child = parent->GetChild(i)->gameObject();
    if (&child != &sample.gameObject() && child.activeSelf()) shown.push_back(child.GetComponent<T>());
  }
  return shown;
}

struct QuestScreen : ::testing::Test {
  engine::testing::Harness h;
  std::shared_ptr<engine::FakeTransport> fake;
  HUDSystem* hud = nullptr;
  std::shared_ptr<InitUserConfigWrapper> config;

  void SetUp() override {
    fake = engine::FakeTransport::Install();
    RegisterGameScenes();
    RegisterUiShellTemplates();
    RegisterHubTemplates();
    RegisterTalentTemplates();
    RegisterInventoryTemplates();
    engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>();
    engine::GameObject::Create("UserDataLoader")->AddComponent<Tessmor::UserDataLoader>();
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    hud = CreateHud();
    AddInventoryPanelSources(*hud);
    AddTalentPanelSources(*hud);
    config = std::make_shared<InitUserConfigWrapper>();
    config->quests.emplace();
    config->quests->dailyQuests = {Quest("sweep", QuestKey::UseSweep, 3, 10),
                                   Quest("tower", QuestKey::ClearForgeTower, 2, 20),
                                   Quest("login", QuestKey::FirstLogin, 1, 5)};
    // With 20 points and index 0 claimed, as set below, the three daily marks cover one claimed,
    // one just reached and one out of reach.
    config->quests->DailyQuestMarkPoint = {Mark(10), Mark(20), Mark(40)};
    config->quests->WeeklyQuestMarkPoint = {Mark(100)};
    ConfigData::ServerConfig = config;
    auto progress = std::make_shared<QuestsProgress>();
    // The rows follow this order, so the tests use fixed indexes: 0 is complete at 3 of 3, 1 is
    // open at 0 of 2, and 3 has no definition in the config.
    progress->dailyQuests = {{"sweep", 3, false}, {"tower", 0, false}, {"login", 0, false}, {"ghost", 7, false}};
    progress->dailyPoint = 20;
    // Holds positions in the mark list, not points: 0 is the mark at 10.
    progress->dailyClaimedMileStone = {0};
    PlayerData::storageData->quests = progress;
  }

  // The system takes over the quest state first, so the panel already has rows to draw when it is
  // shown.
  QuestPanel* Open() {
    QuestsSystem::GetOrCreate().OnInitDone();  // counts the login: 1/1
    auto* panel = hud->Show<QuestPanel>(ShowType::KeepCurrent, true);
    h.RunFrames(2);
    return panel;
  }
  std::vector<QuestTaskUI*> Rows(QuestPanel& panel) { return Copies(*panel._taskUISample); }
  std::vector<QuestSingleChestUI*> Chests(QuestPeriodUI& bar) { return Copies(*bar._chestUISample); }
};

TEST_F(QuestScreen, ACompletedQuestClaimsOnceAndRaisesBothBars) {
  QuestPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  auto rows = Rows(*panel);
  ASSERT_EQ(rows.size(), 4u);
  QuestTaskUI& sweep = *rows[0];
  EXPECT_EQ(sweep._progressTxt->text(), "3/3");
  EXPECT_EQ(sweep._pointTxt->text(), "10");
  EXPECT_EQ(sweep._descriptionTxt->text(), "Do sweep");
  EXPECT_FLOAT_EQ(sweep._fillBarImg->fillAmount(), 1.0f);
  EXPECT_EQ(sweep._goBtnTxt->text(), "Claim");
  EXPECT_TRUE(sweep._goBtn->interactable());
  EXPECT_EQ(rows[1]->_goBtnTxt->text(), "Go");
  EXPECT_EQ(rows[1]->_progressTxt->text(), "0/2");

  sweep._goBtn->Press();
  h.RunFrames(2);
  // The rows are fetched again because the claim may have replaced the tiles; the old reference is
  // not used after the press.
  rows = Rows(*panel);
  ASSERT_EQ(rows.size(), 4u);
  // A claimed quest keeps the word Claim; the button that no longer reacts is what marks it.
  EXPECT_EQ(rows[0]->_goBtnTxt->text(), "Claim");
  EXPECT_FALSE(rows[0]->_goBtn->interactable());
  // The reward of 10 goes to both bars: daily 20 + 10 = 30, weekly 0 + 10 = 10. The full length of
  // the daily bar is its highest mark, so it is filled to 30 / 40.
  EXPECT_EQ(panel->_dayUI->_pointText->text(), "30");
  EXPECT_EQ(panel->_weekUI->_pointText->text(), "10");
  EXPECT_FLOAT_EQ(panel->_dayUI->_progressBar->fillAmount(), 30.0f / 40.0f);
}

TEST_F(QuestScreen, AnEntryWithoutADefinitionShowsNoButton) {
  QuestPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  const auto rows = Rows(*panel);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_FALSE(rows[3]->_goBtn->gameObject().activeSelf());
  // Without a definition there is no Require to show, so the text is the bare count.
  EXPECT_EQ(rows[3]->_progressTxt->text(), "7");
}

TEST_F(QuestScreen, ChestsGlowOnlyWhenReachedAndUnclaimed) {
  QuestPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  const auto chests = Chests(*panel->_dayUI);
  ASSERT_EQ(chests.size(), 3u);
  struct Case {
    bool glow;
    const char* sprite;
  };
  // With 20 points, mark 10 is claimed and shows an open chest without glow, mark 20 is reached
  // exactly and glows, and mark 40 stays closed and dark.
  const Case cases[] = {{false, "icon_chest_opened"}, {true, "icon_chest_closed"}, {false, "icon_chest_closed"}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(chests[i]->_glow->activeSelf(), cases[i].glow) << i;
    EXPECT_EQ(chests[i]->_iconImg->spriteName(), cases[i].sprite) << i;
  }
  // The claimed chest does not react; the reachable one claims its milestone.
  chests[0]->_button->Press();
  h.RunFrames(2);
  // The login report may already be in the list, so the check looks at the last request and asks
  // only that it is not a milestone claim.
  EXPECT_TRUE(fake->requests().empty() || fake->requests().back().url().find("claim-mile-stone") == std::string::npos);
  chests[1]->_button->Press();
  h.RunFrames(1);
  ASSERT_FALSE(fake->requests().empty());
  EXPECT_NE(fake->requests().back().url().find("claim-mile-stone"), std::string::npos);
  // The index is the chest's position in the mark list, counted from 0.
  EXPECT_NE(fake->requests().back().body().find("\"index\":1"), std::string::npos);
}

TEST(QuestBars, NeverDivideByZero) {
  struct Case {
    std::vector<QuestRewardMarkPoint> marks;
    uint32_t points;
    float fill;
  };
  // No marks give an empty bar, and a single mark of 0 counts as full instead of dividing by it.
  // Otherwise the points are divided by the highest mark, 20 / 40 = 0.5, and 90 / 40 is capped at
  // 1.
  const Case cases[] = {{{}, 50, 0.0f}, {{Mark(0)}, 0, 1.0f}, {{Mark(10), Mark(40)}, 20, 0.5f},
                        {{Mark(10), Mark(40)}, 90, 1.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(QuestPeriodUI::Fill(c.marks, c.points), c.fill) << c.points;
  // A quest that requires 0 counts as complete, and progress past Require is capped at a full bar.
  EXPECT_FLOAT_EQ(QuestTaskUI::Fill(0, 0), 1.0f);
  EXPECT_FLOAT_EQ(QuestTaskUI::Fill(1, 4), 0.25f);
  EXPECT_FLOAT_EQ(QuestTaskUI::Fill(9, 4), 1.0f);
}

TEST_F(QuestScreen, GoOpensTheQuestsPlace) {
  QuestPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  QuestTaskUI::GoTo(QuestKey::ClearTreasureTower);
  h.RunFrames(2);
  EXPECT_NE(hud->GetActivePanel<DungeonPanel>(), nullptr);
  EXPECT_FALSE(hud->IsShowingPanel<QuestPanel>());
  // GoTo has closed the quest screen, so it is opened again before the next key is tried.
  hud->Show<QuestPanel>(ShowType::KeepCurrent, true);
  QuestTaskUI::GoTo(QuestKey::ClaimIdleReward);
  h.RunFrames(2);
  EXPECT_NE(hud->GetActivePanel<IdleFeaturePanel>(), nullptr);
  hud->Show<QuestPanel>(ShowType::KeepCurrent, true);
  QuestTaskUI::GoTo(QuestKey::FirstLogin);
  h.RunFrames(2);
  EXPECT_FALSE(hud->IsShowingPanel<QuestPanel>());
}

TEST_F(QuestScreen, TheCountdownRunsToUtcMidnightOncePerSecond) {
  EXPECT_EQ(QuestPanel::TimeToMidnight(DateTime(2026, 12, 27, 23, 59, 30, DateTimeKind::Utc)), "00:00:30");
  // Set before Open, so that the panel comes up 30 seconds before midnight UTC.
  h.SetWallClock(DateTime(2026, 12, 27, 23, 59, 30, DateTimeKind::Utc));
  QuestPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  const std::string first = panel->_timerTxt->text();
  // The frames run by Open may carry the clock over a second, so both texts are accepted.
  EXPECT_TRUE(first == "00:00:30" || first == "00:00:29") << first;
  // Half a second later the text must still be the same; after 1.5 seconds in all, at least one
  // update must have come.
  h.RunFor(0.5);
  EXPECT_EQ(panel->_timerTxt->text(), first);
  h.RunFor(1.0);
  EXPECT_NE(panel->_timerTxt->text(), first);
}

}  // namespace
