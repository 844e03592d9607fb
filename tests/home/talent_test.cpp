// The talent tree: the rank bars' texts, the claim and fill rules of the screen, a purchase's reply applied to
// the player state, the scroll, the bonus texts and the rank-up popup.
#include <gtest/gtest.h>

#include <memory>

#include "backend/Records/HeroSlotRecords.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/net/FakeTransport.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Energy/EnergyManager.h"
#include "foundation/Talent/TalentRankTable.h"
#include "foundation/Talent/TalentTreeManager.h"
#include "home/Talent/ProgressBarUI.h"
#include "home/Talent/RewardTalentTree.h"
#include "home/Talent/TalentLevelUpPanel.h"
#include "home/Talent/TalentTreePanel.h"
#include "home/Talent/TalentUpUI.h"
#include "home/Talent/ThreeBtnUpTalent.h"
#include "items/CurrencyExt.h"
#include "templates/HubTemplates.h"
#include "templates/TalentTemplates.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"

using namespace OrvaneTeam;

namespace {

// Builds one table row for the tests. The rank number also becomes the name ("R2" for rank 2), and
// the row takes 30 purchases to fill, so its halfway mark is 15. One Gold reward is put in so that
// the midpoint reward has something to show.
TalentTreeData Rank(int point, int maxPoint, TypeProgressBar bar = TypeProgressBar::Normal) {
  TalentTreeData data;
  data.NameRank = "R" + std::to_string(point);
  data.rankPoint = point;
  data.MaxPointLeft = maxPoint;
  data.typeBar = bar;
  data.numberPresstoUpLv = 30;
  data.rewards.push_back({engine::Sprite{"icon"}, RewardTalentType::Gold, 100});
  return data;
}

// The harness is a member, so it exists before SetUp registers templates and creates objects.
// Player state sits in a static pointer and is replaced for each test, so levels and claimed
// rewards do not carry over between tests.
struct Talents : ::testing::Test {
  engine::testing::Harness h;
  HUDSystem* hud = nullptr;

  void SetUp() override {
    RegisterUiShellTemplates();
    RegisterHubTemplates();
    RegisterTalentTemplates();
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    PlayerData::storageData->talentTree = std::make_shared<PlayerTalentTree>();
    CurrencyExt::SetCurrency(CurrencyId::coin, 5000);
    hud = CreateHud();
    AddTalentPanelSources(*hud);
  }
  PlayerTalentTree& Tree() { return *PlayerData::storageData->talentTree; }
  // Writes straight into the player state and redraws nothing. Call it before Open, or follow a
  // later change with UpdateProgress on the open panel, as the test for out-of-range ranks does.
  void Levels(int hp, int atk, int def, int rank = 1) {
    Tree().hpTalentLevel = hp;
    Tree().atkTalentLevel = atk;
    Tree().defTalentLevel = def;
    Tree().rankTalent = rank;
  }
  // Shows the panel and runs two frames so that its set-up can finish. A test that has to alter
  // the panel's rank list before those frames must call Show itself instead.
  TalentTreePanel* Open() {
    auto* panel = hud->Show<TalentTreePanel>(ShowType::KeepCurrent, true);
    h.RunFrames(2);
    return panel;
  }
  // Makes a bar on its own, outside a panel, so the bar tests choose the rank and the one below it
  // directly and do not depend on the player's levels.
  ProgressBarUI* Bar() {
    GameObject* go = engine::Instantiate(engine::Templates::Get(TalentTreePanel::kBarTemplateKey));
    return go->GetComponent<ProgressBarUI>();
  }
  using GameObject = engine::GameObject;
};

TEST_F(Talents, BarTextsFollowTheRankAndTheOneBelow) {
  // The midpoint lies between the two ranks' points: (30 + 50) / 2 = 40. The temporary behind the
  // pointer lives until the end of the full expression, so it is still valid during the call.
  EXPECT_EQ(ProgressBarUI::MidPoint(Rank(2, 50), &*std::make_unique<TalentTreeData>(Rank(1, 30))), 40);
  // Without a rank below, the count starts from zero, and the half is cut to a whole number: 15 /
  // 2 gives 7.
  EXPECT_EQ(ProgressBarUI::MidPoint(Rank(1, 15), nullptr), 7);
  EXPECT_EQ(ProgressBarUI::RewardText({{}, RewardTalentType::MaxEnergy, 5}), "Max+5");
  EXPECT_EQ(ProgressBarUI::RewardText({{}, RewardTalentType::Gold, 100}), "x100");

  ProgressBarUI* bar = Bar();
  // A null rank below marks the lowest bar: it shows the apprentice point in place of the rank
  // title, and its midpoint is half of 30.
  bar->SetupData(Rank(1, 30), nullptr);
  EXPECT_TRUE(bar->pointApprentice->activeSelf());
  EXPECT_FALSE(bar->titleRank->activeSelf());
  EXPECT_EQ(bar->bgUp->spriteName(), bar->bgUps[1].name);
  EXPECT_EQ(bar->PointFinishRank->text(), "30");
  EXPECT_EQ(bar->PointMidRank->text(), "15");
  const TalentTreeData below = Rank(1, 30);
  // The same bar is set up a second time, so SetupData must also switch off what the first call
  // switched on. The Finish type selects the other background sprite.
  bar->SetupData(Rank(2, 31, TypeProgressBar::Finish), &below);
  EXPECT_FALSE(bar->pointApprentice->activeSelf());
  EXPECT_TRUE(bar->titleRank->activeSelf());
  EXPECT_EQ(bar->bgUp->spriteName(), bar->bgUps[0].name);

  TalentTreeData bare = Rank(3, 60);
  bare.rewards.clear();
  bar->SetupData(bare, nullptr);
  EXPECT_FALSE(bar->txtReward->gameObject().activeSelf()) << "a rank without rewards shows no midpoint reward";
}

TEST_F(Talents, MidpointRewardLinesShowGoldAndEnergyButNoGem) {
  // Five paid entries give three lines in the order they were paid. Gem and None are left out, and
  // the None entry also leaves a log line that names its type.
  const std::vector<RewardMidLevelTalent> paid = {{RewardTalentType::Gold, 100}, {RewardTalentType::Gem, 5},
                                                  {RewardTalentType::MaxEnergy, 2}, {RewardTalentType::Energy, 3},
                                                  {RewardTalentType::None, 9}};
  const std::vector<RewardInfo> lines = ProgressBarUI::RewardLines(paid);
  const std::vector<RewardInfo> expected = {
      {RewardType::Gold, 100}, {RewardType::MaxEnergy, 2}, {RewardType::Energy, 3}};
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(h.HasLog("Reward non in List: None"));
}

TEST_F(Talents, TheTickShowsHalfASecondAfterTheEffectStarts) {
  ProgressBarUI* bar = Bar();
  // The two checks fall at 0.4 and 0.6 seconds, one on each side of the half-second delay, so
  // frame rounding cannot decide the result.
  bar->PlayAnimaTick();
  h.RunFor(0.4);
  EXPECT_FALSE(bar->tickUp->activeSelf());
  h.RunFor(0.2);
  EXPECT_TRUE(bar->tickUp->activeSelf());
}

TEST_F(Talents, HalfARankClaimsItsRewardInAnyMix) {
  struct Case {
    int hp, atk, def;
    bool claimed;
  };
  // Only the sum of the three levels counts towards the half: 10+5+0, 5+5+5 and 0+7+8 all reach 15
  // of 30, while 7+7+0 stops at 14 and must stay unclaimed.
  for (const Case& c : {Case{10, 5, 0, true}, Case{5, 5, 5, true}, Case{0, 7, 8, true}, Case{7, 7, 0, false}}) {
    // The player state outlives the panel, so a claim from an earlier case would otherwise make
    // the last case look claimed as well.
    Tree().listRankclaimedRewards.clear();
    Levels(c.hp, c.atk, c.def);
    TalentTreePanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->progressBars.size(), 5u);
    EXPECT_EQ(Tree().IsRewardClaimed(1), c.claimed) << c.hp << c.atk << c.def;
    EXPECT_FLOAT_EQ(panel->fillrankCurrent, (c.hp + c.atk + c.def) / 30.0f);
    // Each case needs a newly built panel. The frame lets the destroyed HUD go before its
    // replacement is created and given the talent panel sources again.
    engine::Object::Destroy(&hud->gameObject());
    h.RunFrames(1);
    hud = CreateHud();
    AddTalentPanelSources(*hud);
  }
}

TEST_F(Talents, ClaimedTicksStayAfterARebuildAndLowerRanksAreFull) {
  // Bars are stored with the top rank first, so with five ranks the index is 5 minus the rank:
  // rank 3 is at 2, rank 2 at 3 and rank 1 at 4.
  Levels(0, 0, 0, 3);
  Tree().ClaimReward(1);
  TalentTreePanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->rankIndex, 2);
  EXPECT_TRUE(panel->progressBars[4]->tickReward->activeSelf());   // rank 1
  // Rank 2 is already passed but was never claimed. Its reward tick follows the claimed list and
  // stays off, although its fill below is complete.
  EXPECT_FALSE(panel->progressBars[3]->tickReward->activeSelf());  // rank 2
  EXPECT_FLOAT_EQ(panel->progressBars[3]->fillProgress->fillAmount(), 1);
  EXPECT_TRUE(panel->progressBars[4]->tickUp->activeSelf());
  EXPECT_FALSE(panel->progressBars[2]->tickUp->activeSelf());
}

TEST_F(Talents, TheTopRankStaysOnTheTopBarWithoutAnEffect) {
  // All three stats stand at 10 on the last rank, so there is nothing left to buy and no higher
  // bar to move to.
  Levels(10, 10, 10, 5);
  TalentTreePanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->rankIndex, 0);
  ThreeBtnUpTalent& buttons = *panel->threeBtnUpTalent;
  for (UpType type : {UpType::HP, UpType::ATK, UpType::DEF}) EXPECT_FALSE(buttons.CanUpgrade(type));
  EXPECT_EQ(buttons.hpUI->levelTxt->text(), "Max");
  EXPECT_FALSE(buttons.upDefBtn->interactable());
  panel->PlayLevelUpAnimation();
  // A full second is well past the half-second tick delay, so a tick that is still hidden means
  // the animation was not started, not that it is late.
  h.RunFor(1);
  EXPECT_FALSE(panel->progressBars[0]->tickUp->activeSelf());
}

TEST_F(Talents, RanksOutsideTheTableDrawAsTheNearestRank) {
  // The index is the row count minus the rank, held inside the table: 5 - 0 = 5 becomes 4, and 5 -
  // 9 = -4 becomes 0. An empty table has no valid row and gives -1, which callers must not use as
  // an index.
  EXPECT_EQ(TalentRankTable::IndexOfRank(5, 0), 4);
  EXPECT_EQ(TalentRankTable::IndexOfRank(5, 9), 0);
  EXPECT_EQ(TalentRankTable::IndexOfRank(0, 1), -1);
  Levels(3, 0, 0, 0);  // a new account
  TalentTreePanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->rankIndex, 4);
  EXPECT_EQ(panel->threeBtnUpTalent->currentTalent->rankPoint, 1);
  EXPECT_FLOAT_EQ(panel->progressBars[4]->fillProgress->fillAmount(), 0.1f);
  // The panel is already open here, so the change shows only after the explicit UpdateProgress
  // call.
  Tree().rankTalent = 12;
  panel->UpdateProgress(nullptr);
  EXPECT_EQ(panel->rankIndex, 0);
}

TEST_F(Talents, BonusTextsAtRankTwo) {
  // A stat can be bought up to level 10 within a rank: HP at 9 may still rise, ATK at 10 may not.
  // The bonus figures match the new values that the rank-up popup lists for rank 2.
  Levels(9, 10, 0, 2);
  TalentTreePanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  ThreeBtnUpTalent& buttons = *panel->threeBtnUpTalent;
  EXPECT_EQ(buttons.hpUI->buffAddtxt->text(), "+16");
  EXPECT_EQ(buttons.atkUI->buffAddtxt->text(), "+5");
  EXPECT_EQ(buttons.defUI->buffAddtxt->text(), "+2");
  EXPECT_EQ(buttons.hpUI->levelTxt->text(), "Lv.9");
  EXPECT_TRUE(buttons.CanUpgrade(UpType::HP));
  EXPECT_FALSE(buttons.CanUpgrade(UpType::ATK));
  // No price list has been set in the player state, so the cost shown is the calculated price for
  // rank 2.
  EXPECT_EQ(buttons.hpUI->costTxt->text(), std::to_string(TalentTreeManager::CalculatePriceValue(2)));
}

TEST_F(Talents, ScrollFormulaIsClamped) {
  struct Case {
    float y, content, viewport, offset, expected;
  };
  // The figures fit 1 - (-y - offset) / (content - viewport), held between 0 and 1: for y = -600
  // that is 1 - 400 / 1000 = 0.6. In the last case content and viewport are equal, so there is
  // nothing to scroll or divide by, and the result is 1.
  for (const Case& c : {Case{-200, 2000, 1000, 200, 1.0f}, Case{-600, 2000, 1000, 200, 0.6f},
                        Case{-1800, 2000, 1000, 200, 0.0f}, Case{-500, 1000, 1000, 0, 1.0f}}) {
    EXPECT_NEAR(TalentTreePanel::ScrollPosition(c.y, c.content, c.viewport, c.offset), c.expected, 1e-5) << c.y;
  }
}

TEST_F(Talents, AReplyIsAppliedInOrderWithARankReportAndAMaximumEnergy) {
  auto* loader = engine::GameObject::Create("Loader")->AddComponent<Tessmor::UserDataLoader>();
  auto* energy = engine::GameObject::Create("Energy")->AddComponent<EnergyManager>();
  energy->storageData = PlayerData::storageData;
  // With 29 of 30 purchases made, the next one completes the rank.
  Levels(10, 10, 9, 1);
  TalentTreePanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(loader, nullptr);
  BuyTalentData data;
  data.currencies = CurrenciesWrapper{1234, 7, 0, 0};
  UserTalentData user;
  // The talent state in the reply still says rank 1, while the rank report says 2. Applied the
  // other way round, the state would overwrite the report and leave the player on rank 1.
  user.rankTalent = 1;
  user.hpTalentLevel = user.atkTalentLevel = user.defTalentLevel = 0;
  data.userTalent = user;
  data.nextRankReport = NextRankReportData{2, {}};
  data.nextStatsPrice = {{UpType::HP, 990, 16}};
  data.maxEnergy = 35;
  ThreeBtnUpTalent& buttons = *panel->threeBtnUpTalent;
  buttons.ApplyPurchase(data);
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::coin), 1234);
  EXPECT_EQ(Tree().rankTalent, 2) << "the rank report comes after the talent state";
  // The new maximum has to reach both the saved state and the running energy manager, which keeps
  // a value of its own.
  EXPECT_EQ(PlayerData::storageData->MaxEnergy, 35);
  EXPECT_EQ(energy->MaxEnergy, 35);
  ASSERT_EQ(Tree().nextStatsPrice.size(), 1u);
  EXPECT_EQ(Tree().nextStatsPrice[0].price, 990);
  EXPECT_EQ(buttons.currentTalent->rankPoint, 2);
  TalentLevelUpPanel& popup = *buttons.TalentTreeUpUI;
  EXPECT_TRUE(popup.gameObject().activeSelf());
  EXPECT_EQ(popup.levelTitleOld->text(), "Apprentice");
  EXPECT_EQ(popup.levelTitleNew->text(), "Adept");
  EXPECT_EQ(buttons.hpUI->buffAddtxt->text(), "+16");

  // Applying the reply and redrawing the panel are separate steps. The redraw reads the coins and
  // rank stored by ApplyPurchase, so it has to come second; rank 2 of 5 then sits at index 3.
  buttons.RedrawAfterPurchase(data);
  EXPECT_EQ(panel->coinTxt->text(), "1234");
  EXPECT_EQ(panel->rankIndex, 3);
  EXPECT_TRUE(panel->progressBars[4]->tickUp->activeSelf());
  popup.OnConfirm();
  EXPECT_FALSE(popup.gameObject().activeSelf());
  h.RunFor(0.6);
  EXPECT_TRUE(panel->progressBars[3]->tickUp->activeSelf()) << "closing plays the current bar's tick";
}

TEST_F(Talents, ATalentWithoutAPriceIsNotBought) {
  auto fake = engine::FakeTransport::Install();
  Levels(0, 0, 0, 1);
  // The list is not empty but has no entry for HP, so the purchase must stop on the missing entry
  // and not merely on an empty list.
  Tree().nextStatsPrice = {{UpType::ATK, 470, 4}};
  TalentTreePanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->threeBtnUpTalent->UpgradeTalent(UpType::HP);
  h.RunFrames(3);
  EXPECT_TRUE(fake->requests().empty());
  EXPECT_TRUE(h.HasLog("no price for HP"));
}

TEST_F(Talents, ARankWithoutPurchasesFillsAsZero) {
  auto table = TalentRankTable::ReadFromContent();
  ASSERT_EQ(table.size(), 5u);
  Levels(4, 0, 0, 1);
  // Show is called directly, without Open's frames, so that the rank list can be changed before
  // the panel uses it.
  TalentTreePanel* panel = hud->Show<TalentTreePanel>(ShowType::KeepCurrent, true);
  ASSERT_NE(panel, nullptr);
  // Zero needed purchases would make the fill 4 / 0, and half of zero is reached by any level. The
  // fill must be 0 and the midpoint reward must stay unclaimed.
  for (auto& rank : panel->talentTreeDataList) rank.numberPresstoUpLv = 0;
  h.RunFrames(2);
  EXPECT_FLOAT_EQ(panel->fillrankCurrent, 0);
  EXPECT_FALSE(Tree().IsRewardClaimed(1));
}

TEST_F(Talents, RankUpFiguresShowTheBonusBeforeAndAfter) {
  struct Case {
    int rank;
    const char* texts[9];
  };
  // Each row lists old, new and increase for HP, then ATK, then DEF. The new values fit 8 + 4 ×
  // rank, 3 + rank and rank: at rank 2 that is 16, 5 and 2. Rank 6 lies beyond the five-row table,
  // so the figures cannot come from its rows.
  const Case cases[] = {{2, {"12", "16", "+4", "4", "5", "+1", "1", "2", "+1"}},
                        {6, {"28", "32", "+4", "8", "9", "+1", "5", "6", "+1"}}};
  TalentTreePanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  TalentLevelUpPanel& popup = *panel->threeBtnUpTalent->TalentTreeUpUI;
  for (const Case& c : cases) {
    Tree().rankTalent = c.rank;
    popup.SetupData(Rank(c.rank - 1, 30), Rank(c.rank, 60), *PlayerData::storageData);
    const engine::Text* shown[] = {popup.maxHPOld.get(), popup.maxHPNew.get(), popup.maxHPIncreaseValue.get(),
                                   popup.atkOld.get(),   popup.atkNew.get(),   popup.atkIncreaseValue.get(),
                                   popup.defOld.get(),   popup.defNew.get(),   popup.defIncreaseValue.get()};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(shown[i]->text(), c.texts[i]) << c.rank << " " << i;
    EXPECT_EQ(popup.levelTitleNew->text(), "R" + std::to_string(c.rank));
  }
}

TEST_F(Talents, TheRewardStripIsAsWideAsItsItems) {
  GameObject* root = GameObject::Create("Strip");
  auto* strip = root->AddComponent<RewardTalentTree>();
  GameObject* content = GameObject::Create("Content", &root->transform());
  strip->rewardContainer = content->AddComponent<engine::RectTransform>();
  auto* layout = content->AddComponent<engine::HorizontalLayoutGroup>();
  layout->SetSpacing(10);
  strip->horizontalLayoutGroup = layout;
  // The order of the children matters: the icon is child 0 and the amount child 1, and the amount
  // text is looked up by that index below.
  engine::Templates::Register("StripItem", [](GameObject& item) {
    item.AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
    GameObject::Create("Icon", &item.transform())->AddComponent<engine::Image>();
    GameObject::Create("Amount", &item.transform())->AddComponent<engine::Text>();
  });
  strip->rewardPrefab = engine::Templates::Get("StripItem");
  TalentTreeData entry = Rank(1, 30);
  entry.rewards = {{{}, RewardTalentType::Gold, 5}, {{}, RewardTalentType::Gem, 6}, {{}, RewardTalentType::Energy, 7}};
  strip->SetupDataReward(entry);
  // Three items of 100 and two gaps of 10 make 320; there is no gap after the last item.
  EXPECT_FLOAT_EQ(strip->rewardContainer->sizeDelta().x, 320);
  ASSERT_EQ(strip->rewardPool.size(), 3u);
  int shown = 0;
  for (auto& pooled : strip->rewardPool) shown += pooled->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(strip->rewardPool[2]->transform().GetChild(1)->gameObject().GetComponent<engine::Text>()->text(), "x7");
  // With fewer rewards the surplus items are hidden and stay in the pool, so index 1 is still
  // valid to read after the list shrinks to one.
  entry.rewards.resize(1);
  strip->SetupDataReward(entry);
  EXPECT_FALSE(strip->rewardPool[1]->activeSelf());
}

}  // namespace
