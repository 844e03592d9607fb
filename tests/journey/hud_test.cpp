// The battle HUD: the speed table and its lock, the hero card's health and shield fills, the rage-skill banner
// queue, level-ups offering the skill choice, and the coin counter's slide over overlapping bursts.
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/UpdateTime/UpdateTimeExt.h"
#include "journey/Hud/NotifChampUI.h"
#include "journey/Hud/RageSkillActiveUI.h"
#include "journey/Hud/RageSkillUIItem.h"
#include "journey/LevelSystem/LevelSystem.h"
#include "journey/SkillChoice/ChooseSkillPanel.h"
#include "foundation/Utils/GameUtils.h"
#include "journey_fixture.h"
#include "templates/BattleHudTemplates.h"
#include "templates/ChoiceTemplates.h"
#include "ui_shell/HUDSystem.h"

using namespace OrvaneTeam;
using namespace journeytest;

namespace {

struct Hud : JourneyFixture {
  void SetUp() override {
    JourneyFixture::SetUp();
    // Both template sets must be in place before StartRun builds the HUD and before a level-up
    // asks for the choice panel.
    RegisterBattleHudTemplates();
    RegisterChoiceTemplates();
  }
  // Call it before StartRun, so that the run is set up with this level.
  void SetLevel(int level) { PlayerData::storageData->JourneyLevel = level; }
};

TEST_F(Hud, SpeedTapsAlternateFromTheFastSpeedAndLabelTheWholeScale) {
  // Level 4 is the lowest level at which the speed button works. The next test covers level 3.
  SetLevel(4);
  StartRun({Day("d1", EventTypes::RestEvent)});
  EXPECT_EQ(hud().xSpeedTxt->text(), "x1") << "each scene starts at 1.2";
  // The scene starts at 1.2 and the first tap goes to 2.4, so a tap is never spent on the speed
  // already in use. The label drops the fraction: 2.4 reads x2 and 1.2 reads x1.
  const std::vector<std::pair<float, std::string>> expected{
      {2.4f, "x2"}, {1.2f, "x1"}, {2.4f, "x2"}, {1.2f, "x1"}, {2.4f, "x2"}};
  for (const auto& [speed, label] : expected) {
    hud().xSpeedBtn->onClick().Invoke();
    EXPECT_FLOAT_EQ(UpdateTimeExt::timeScale(), speed);
    EXPECT_EQ(hud().xSpeedTxt->text(), label);
  }
}

TEST_F(Hud, SpeedIsLockedBeforeTheFourthJourney) {
  SetLevel(3);
  StartRun({Day("d1", EventTypes::RestEvent)});
  const float before = UpdateTimeExt::timeScale();
  hud().xSpeedBtn->onClick().Invoke();
  EXPECT_FLOAT_EQ(UpdateTimeExt::timeScale(), before);
  // The tap is not even counted. A counted one would shift the order of speeds once the lock is
  // gone.
  EXPECT_EQ(hud().SpeedCount, 0);
}

TEST(HeroCard, HealthAndShieldFills) {
  struct Case {
    float h, m, s, health, shield;
  };
  // Two worked rows: 50 of 100 with 20 gives an overlay of (50 + 20) / 100 = 0.7, which reaches
  // from zero past the health. 90 of 100 with 30 no longer fits, so the scale grows to 100 + 30 =
  // 130, health shrinks to 90 / 130 and the overlay is full.
  const Case cases[] = {
      {50, 100, 0, 0.5f, 0.0f},        // no shield: the overlay is hidden
      {50, 100, -5, 0.5f, 0.0f},       // a negative shield too
      {50, 100, 20, 0.5f, 0.7f},       // the shield fits into the missing health
      {90, 100, 30, 90 / 130.0f, 1},   // a shield larger than the missing health fills the overlay
      {0, 0, 0, 0, 0},                 // a hero not set up yet: no division by zero
      {0, 0, 10, 0, 1},
  };
  for (const Case& c : cases) {
    const auto fills = NotifChampUI::HealthFills(c.h, c.m, c.s);
    EXPECT_FLOAT_EQ(fills.health, c.health) << c.h << "/" << c.m << " +" << c.s;
    EXPECT_FLOAT_EQ(fills.shield, c.shield) << c.h << "/" << c.m << " +" << c.s;
  }
}

TEST_F(Hud, HeroCardTextsAndTheFirstAttackShownWithoutPunch) {
  StartRun({});
  // A card built from its template alone, with no hero behind it, so the values come from the
  // calls below and nothing else.
  engine::GameObject* card = engine::Instantiate(engine::Templates::Get("NotifChampUI"));
  auto* ui = card->GetComponent<NotifChampUI>();
  ui->UpdateHealth(1234.7f, 2000, 0);
  // The fraction is cut off and not rounded: 1234.7 is shown as 1234.
  EXPECT_EQ(ui->healTxt->text(), GameUtils::ToStatValue(1234) + "/" + GameUtils::ToStatValue(2000));
  ui->UpdateRage(5, 0);
  EXPECT_EQ(ui->rageFill->fillAmount(), 0.0f) << "a rage maximum of 0 draws an empty bar";
  // There is no earlier value to compare with, so this call just writes the texts.
  ui->UpdateAtkDef(25, 10);
  EXPECT_FALSE(ui->tween2.IsActive()) << "the first values show without a punch";
  EXPECT_EQ(ui->Atktxt->text(), "25");
  // Attack goes from 25 to 30 and defence stays at 10. tween2 belongs to the attack text and
  // tween3 to the defence text, so one is active and the other is not.
  ui->UpdateAtkDef(30, 10);
  EXPECT_TRUE(ui->tween2.IsActive()) << "a changed attack punches";
  EXPECT_FALSE(ui->tween3.IsActive()) << "an unchanged defence does not";
}

TEST_F(Hud, RageBannersPlayOneAfterAnotherAndSkipHeroesWithoutArt) {
  StartRun({});
  auto* banner = hud().skillActiveUI.get();
  ASSERT_NE(banner, nullptr);
  auto config = std::make_shared<RageSkillConfig>();
  config->Data[CharacterName::Tiger].skillName = "Roar";
  config->Data[CharacterName::Pig].skillName = "Stomp";
  // Replaces the banner's table before the first call, leaving Tiger and Pig as the heroes with
  // art.
  banner->item->config = config;
  auto& name = banner->item->txtSkillName;
  // The middle hero has no banner art: it is passed over at once.
  banner->RageSkillActive(CharacterName::Tiger);
  banner->RageSkillActive(CharacterName::Monkey);
  banner->RageSkillActive(CharacterName::Pig);
  EXPECT_EQ(name->text(), "Roar");
  // Tiger left the queue at once to be shown, so Monkey and Pig are the two still waiting.
  EXPECT_EQ(banner->skillQueue.size(), 2u);
  h.RunFor(1.2);
  EXPECT_EQ(name->text(), "Roar") << "the second banner waits for the first to fade";
  h.RunFor(0.5);
  // After 1.7 s in all the third hero is on screen. Monkey took no showing time of its own,
  // otherwise Stomp would come later.
  EXPECT_EQ(name->text(), "Stomp");
  EXPECT_TRUE(banner->skillQueue.empty());
  h.RunFor(1.6);
  // The flag must drop when the queue runs dry, because a banner asked for later has to be able to
  // start.
  EXPECT_FALSE(banner->isExecuting);
  EXPECT_FLOAT_EQ(banner->item->canvasGroup->alpha(), 0.0f);
}

TEST_F(Hud, EveryLevelGainedDealsAChoiceAndOnePickResumes) {
  StartRun({Day("d1", EventTypes::RestEvent)});
  // A local level system is used in place of the run's own, so the test controls the experience
  // exactly.
  LevelSystem levels;
  hud().SetLevelSystem(&levels);
  // Three levels' worth arrives in one call, so three level-ups follow directly from each other.
  // Starting at level 1, the label ends at Lv.4.
  levels.AddExperience(levels.experienceToNextLevel * 3);
  HUDSystem* panels = HUDSystem::Existing();
  auto* choice = panels ? panels->GetActivePanel<ChooseSkillPanel>() : nullptr;
  ASSERT_NE(choice, nullptr);
  ASSERT_FALSE(choice->hand.empty());
  // chosenSkills gathers the cards of all the hands dealt while hand holds the latest, so three
  // levels give three times its size.
  EXPECT_EQ(choice->chosenSkills.size(), 3 * choice->hand.size()) << "one hand per level gained";
  EXPECT_EQ(hud().levelTxt->text(), "Lv.4");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  choice->OnSkillSelected(choice->hand[0]);
  EXPECT_GT(engine::Time::timeScale(), 0.0f) << "one pick closes every level's offer";
  // The local system is destroyed when the test returns and the HUD lives on in the fixture, so
  // the HUD has to let go of it first.
  hud().SetLevelSystem(nullptr);
}

TEST_F(Hud, ALevelUpInADungeonNeitherChoosesNorPauses) {
  StartRun({Day("d1", EventTypes::RestEvent)}, 2, BattleInfo(BattleMode::Dungeon, DungeonType::Treasure, 0));
  LevelSystem levels;
  hud().SetLevelSystem(&levels);
  levels.AddExperience(levels.experienceToNextLevel);
  EXPECT_GT(engine::Time::timeScale(), 0.0f);
  // Existing may give null when no panel was opened, and that counts as no choice offered.
  HUDSystem* panels = HUDSystem::Existing();
  EXPECT_EQ(panels ? panels->GetActivePanel<ChooseSkillPanel>() : nullptr, nullptr);
  hud().SetLevelSystem(nullptr);
}

TEST_F(Hud, OverlappingCoinBurstsKeepTheCounterInUntilTheLastLands) {
  StartRun({});
  auto& counter = *hud().coinCounterRect;
  // The counter starts off screen, which gives the later checks a known resting place.
  EXPECT_FLOAT_EQ(counter.anchoredPosition().x, MainPanel::kCounterHiddenX);
  hud().ExplodeCoinsVFX();
  h.RunFor(0.5);
  hud().ExplodeCoinsVFX();
  // The count is the number of bursts still in flight. The counter may slide out when it returns
  // to 0, not when a single burst ends.
  EXPECT_EQ(hud().coinExplodeCount, 2);
  EXPECT_FLOAT_EQ(counter.anchoredPosition().x, MainPanel::kCounterShownX);
  // The first burst lands (at most 0.4 + 0.8 s) while the second still flies.
  h.RunFor(0.85);
  // 1.35 s have run since the first burst, past its limit of 1.2 s. The second started at 0.5 s
  // and may last until 1.7 s, so one remains and the counter must stay.
  EXPECT_EQ(hud().coinExplodeCount, 1);
  EXPECT_FLOAT_EQ(counter.anchoredPosition().x, MainPanel::kCounterShownX);
  // Well past the last landing, with time left for the counter to slide out.
  h.RunFor(2.0);
  EXPECT_EQ(hud().coinExplodeCount, 0);
  EXPECT_FLOAT_EQ(counter.anchoredPosition().x, MainPanel::kCounterHiddenX);
  // Coins are children of this container, so a count of 0 shows that neither burst left any
  // behind.
  EXPECT_EQ(hud().UIVFXContainer->transform().childCount(), 0) << "every landed coin is gone";
}

}  // namespace
