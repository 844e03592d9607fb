// The travel screen's stack and cost, and the idle popup's time, totals and tiles.
#include <gtest/gtest.h>

#include <memory>

#include "backend/Records/ConfigRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Config/ConfigData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerRecords.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/UpdateTime/UpdateTimeManager.h"
#include "home/Idle/AFKPanel.h"
#include "home/Idle/IdleExt.h"
#include "home/Idle/IdleFeaturePanel.h"
#include "home/Idle/IdleSystem.h"
#include "home/Idle/SubtractiveRandom.h"
#include "items/Rewards/ShopRewardInfoUI.h"
#include "templates/HubTemplates.h"
#include "templates/TalentTemplates.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

using namespace OrvaneTeam;
using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

namespace {

// The fixture sets the wall clock to this same moment, so the elapsed time starts at zero. It also
// seeds the reward draws.
const DateTime kClaim(2026, 12, 27, 10, 0, 0, DateTimeKind::Utc);

GameIdleRewardConfig Config() {
  GameIdleRewardConfig config;
  config.goldReward = IdleRewardItemConfig{10, 1, 1.0, 2.0};
  config.gemReward = IdleRewardItemConfig{0, 1, 0.1, 0.2};
  config.meatReward = IdleRewardItemConfig{0, 1, 1.0, 2.0};
  config.hammerReward = IdleRewardItemConfig{0, 1, 0.5, 1.0};
  return config;
}

TEST(IdleElapsed, TheTimeIsCappedAtTwelveHours) {
  EXPECT_EQ(AFKPanel::FormatSpan(AFKPanel::ClampedSpan(kClaim, kClaim + TimeSpan(11, 59, 59))), "11:59:59");
  EXPECT_EQ(AFKPanel::FormatSpan(AFKPanel::ClampedSpan(kClaim, kClaim + TimeSpan(13, 0, 0))), "12:00:00");
  // A clock that stands before the claim must give zero and not a negative time.
  EXPECT_EQ(AFKPanel::FormatSpan(AFKPanel::ClampedSpan(kClaim, kClaim - TimeSpan(0, 5, 0))), "00:00:00");
}

// Fixture for the travel screen and its idle popup. The player is at level 10 and claimed at the
// very moment the wall clock shows, and each test moves the clock or sets the energy from there.
struct Travel : ::testing::Test {
  engine::testing::Harness h;
  HUDSystem* hud = nullptr;

  void SetUp() override {
    RegisterUiShellTemplates();
    RegisterHubTemplates();
    RegisterTalentTemplates();
    h.SetWallClock(kClaim);
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    PlayerData::storageData->JourneyLevel = 10;
    PlayerData::storageData->userStateOfflineReward = std::make_shared<UserStateOfflineReward>();
    PlayerData::storageData->userStateOfflineReward->SetLastUpdateTime(kClaim);
    // The server configuration starts without idle rewards. A test that needs them sets
    // gameIdleReward before it opens the popup.
    ConfigData::ServerConfig = std::make_shared<InitUserConfigWrapper>();
    hud = CreateHud();
    AddTalentPanelSources(*hud);
    IdleSystem::CreateInScene();
    engine::GameObject::Create("Timer")->AddComponent<UpdateTimeManager>();
  }
  IdleFeaturePanel* Open(int energy) {
    // The energy has to be stored before the panel is shown, because the cost text is coloured by
    // comparing the two.
    PlayerData::storageData->Energy = energy;
    auto* panel = hud->Show<IdleFeaturePanel>(ShowType::KeepCurrent, true);
    h.RunFrames(2);
    return panel;
  }
  // Counts the active children next to the sample tile. The sample sits under the same parent, so
  // it counts too whenever it is active.
  int Tiles(const AFKPanel& afk) {
    int shown = 0;
    engine::Transform* parent = afk._rewardInfoUISample->transform().parent();
    for (int i = 0; i < parent->childCount(); ++i) shown += parent->GetChild(i)->gameObject().activeSelf() ? 1 : 0;
    return shown;
  }
};

TEST_F(Travel, TheStackStepsByTwoAndTheCostFollowsTheEnergy) {
  IdleFeaturePanel* panel = Open(5);
  ASSERT_NE(panel, nullptr);
  struct Step {
    void (IdleFeaturePanel::*tap)();
    int stack;
    bool plus, minus;
    const char* cost;
  };
  EXPECT_FALSE(panel->btnMinus->interactable());
  // One sweep costs 5, and energy of exactly 5 is enough, so the cost is white. Stacks of 3 and 5
  // cost 15 and 25, which are beyond it and turn red.
  EXPECT_EQ(panel->txtEnergyCost->text(), "<color=white>-5</color>");
  EXPECT_EQ(panel->txtTotalSweep->text(), "x1 Rewards");
  // The third tap on plus comes at the limit of 5 and must change nothing. The loop calls the
  // handlers directly, past the disabled button, so the limit has to hold inside OnPlus itself.
  const Step steps[] = {{&IdleFeaturePanel::OnPlus, 3, true, true, "<color=#FF0000>-15</color>"},
                        {&IdleFeaturePanel::OnPlus, 5, false, true, "<color=#FF0000>-25</color>"},
                        {&IdleFeaturePanel::OnPlus, 5, false, true, "<color=#FF0000>-25</color>"},
                        {&IdleFeaturePanel::OnMinus, 3, true, true, "<color=#FF0000>-15</color>"},
                        {&IdleFeaturePanel::OnMinus, 1, true, false, "<color=white>-5</color>"}};
  for (const Step& step : steps) {
    (panel->*step.tap)();
    EXPECT_EQ(panel->_currentStack, step.stack);
    EXPECT_EQ(panel->btnPlus->interactable(), step.plus) << step.stack;
    EXPECT_EQ(panel->btnMinus->interactable(), step.minus) << step.stack;
    EXPECT_EQ(panel->txtEnergyCost->text(), step.cost);
  }
}

TEST_F(Travel, TooLittleEnergyRefusesTheSweepWithTheMessage) {
  IdleFeaturePanel* panel = Open(4);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->txtEnergyCost->text(), "<color=#FF0000>-5</color>");
  // One energy short of the cost of 5. The refusal must come before anything is spent or started,
  // so the energy stays at 4 and no sweep runs.
  panel->OnStartTravel();
  h.RunFrames(2);
  ShowMessagePanel* box = hud->GetActivePanel<ShowMessagePanel>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->txtMessage->text(), IdleFeaturePanel::kNotEnoughEnergy);
  EXPECT_EQ(PlayerData::storageData->Energy, 4);
  EXPECT_FALSE(panel->Sweeping());
}

TEST_F(Travel, APreviewOfOnlyAZeroGemEnablesTheClaimWithoutATile) {
  ConfigData::ServerConfig->gameIdleReward = GameIdleRewardConfig{};
  // At level 10 the range is 0 to 1 gem an hour, and after one ten-minute step the draw for this
  // claim time is 0. A claim time with another seed could draw 1 and upset the checks below.
  ConfigData::ServerConfig->gameIdleReward->gemReward = IdleRewardItemConfig{0, 1, 0.0, 0.1};
  h.SetWallClock(kClaim + TimeSpan(0, 10, 0));
  IdleFeaturePanel* panel = Open(30);
  ASSERT_NE(panel, nullptr);
  panel->OnIdle();
  h.RunFrames(2);
  AFKPanel& afk = *panel->afkPanel;
  int32_t low = 0, high = 0, gold = 0;
  // The preview is calculated again here and agrees with the popup, since the same claim time and
  // step count give the same draw.
  const auto preview = IdleExt::CaculationReward(low, high, gold);
  ASSERT_EQ(preview.size(), 1u);
  EXPECT_EQ(preview[0].amount, 0);
  // The claim button depends on the list having an entry, not on its amount, while the tiles leave
  // out an amount of 0.
  EXPECT_TRUE(afk.buttonClaim->interactable());
  EXPECT_EQ(Tiles(afk), 0);
  EXPECT_EQ(afk.txtTotalGem->text(), "0");
  EXPECT_EQ(afk.txtTotalCoin->text(), "0");
  EXPECT_EQ(afk.txtTime->text(), "00:10:00");
}

TEST_F(Travel, TheOpenPopupCountsTheTimeAndRedrawsOnTheTenMinutes) {
  ConfigData::ServerConfig->gameIdleReward = Config();
  IdleFeaturePanel* panel = Open(30);
  ASSERT_NE(panel, nullptr);
  panel->OnIdle();
  h.RunFrames(2);
  AFKPanel& afk = *panel->afkPanel;
  // No time has passed since the claim, so there is nothing to claim, but the hourly rates are
  // shown all the same.
  EXPECT_FALSE(afk.buttonClaim->interactable()) << "nothing accrued yet";
  EXPECT_EQ(afk.txtCoinRate->text(), "20/H");
  EXPECT_EQ(afk.txtGemRate->text(), "1 - 2/H");
  // The wall clock jumps while the popup stays open. The 1.1 s of frames after it give the popup
  // time to notice the new time and redraw its totals without being reopened.
  h.AdvanceWallClock(TimeSpan(0, 10, 0));
  h.RunFor(1.1);
  // Only hours and minutes are compared, since the seconds may move on while the frames run.
  EXPECT_EQ(afk.txtTime->text().substr(0, 6), "00:10:");
  EXPECT_TRUE(afk.buttonClaim->interactable());
  // One step of 20 coins an hour is 3.33, shown as 3. That coin tile is sure to appear, while the
  // others depend on their draws, hence at least one tile.
  EXPECT_EQ(afk.txtTotalCoin->text(), "3");
  EXPECT_GE(Tiles(afk), 1);
}

}  // namespace
