/*
 * Plays the journey days that stop for the player against fake squad heroes, moving game time by
 * hand. A day test lines up its days with Run, sets the heroes' numbers and calls NextDay, which
 * leaves the event started; taps or direct calls follow, and DayOver tells whether the HUD is
 * ready to continue. Numbers an event reads as it starts must be set between Run and NextDay,
 * which is the order the Arrive helpers keep. The wheel arithmetic and the creature templates are
 * checked without playing a day.
 */
#include <gtest/gtest.h>

#include "choice_fixture.h"
#include "engine/ui/Text.h"
#include "journey/Events/CampfireEvent.h"
#include "journey/Events/CustomEventSystem.h"
#include "journey/Events/EventInputPanel.h"
#include "journey/Events/FortuneChestEvent.h"
#include "journey/Events/FortuneChestItem.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "templates/ChoiceTemplates.h"
#include "journey/Events/FortuneWheel.h"
#include "journey/Events/FortuneWheelEvent.h"
#include "journey/Events/FortuneWheelPanel.h"
#include "journey/EndGame/RewardBox.h"
#include "journey/EndGame/RewardPanel.h"
#include "journey/Events/RestEvent.h"
#include "journey/Events/UnoccupiedHutPanel.h"
#include "journey/Events/WildCaveEvent.h"
#include "templates/RunEndTemplates.h"
#include "ui_shell/ButtonBehaviour/ButtonInputEvent.h"

using namespace OrvaneTeam;
using namespace choicetest;
using journeytest::Day;

namespace {

// These helpers look the panels up again at each call, since a panel opens and closes within a
// test and a kept pointer may refer to a closed one.
struct ChoiceDays : ChoiceFixture {
  // Presses Next and lets the day's event slide in.
  void NextDay() {
    PressNext();
    // The short waits in the tests below are counted from the end of this run, so a longer one
    // would push checks such as "not yet open" past their moment.
    h.RunFor(3.05);
  }
  engine::Button* OptionButton(int which) {
    auto* input = Active<EventInputPanel>();
    // No open panel gives null, so a test can tell a missing button from one that is merely
    // hidden.
    if (input == nullptr) return nullptr;
    auto& option = which == 1 ? input->OptionBtnOne : input->OptionBtnTwo;
    return option ? option->gameObject().GetComponent<engine::Button>() : nullptr;
  }
  std::string OptionLabel(int which) {
    // There is no null answer here: call it only while an event has its options on screen.
    auto* input = Active<EventInputPanel>();
    auto& option = which == 1 ? input->OptionBtnOne : input->OptionBtnTwo;
    return option->txtLabel->text();
  }
  int CountLines(const std::string& text) {
    int n = 0;
    // Only whole lines count, and a repeated line counts each time, which is how a welcome line
    // shown twice is noticed.
    for (auto& line : StoryLines()) n += line == text;
    return n;
  }
  // Three signs are needed together: the label, the visible button and the HUD's own flag. The
  // label alone could be seen while the button is still hidden.
  bool DayOver() { return NextLabel() == "Continue" && hud().NextBtn->gameObject().activeSelf() && hud().isEndEvent; }
};

TEST_F(ChoiceDays, CardSkillDayOffersAfterHalfASecondAndEndsOnceAtTheFirstPick) {
  Run({Day("c1", EventTypes::CardSkillEvent, {{RewardType::Atk, 10}}), Day("n", EventTypes::Normal)});
  NextDay();
  EXPECT_TRUE(HasStoryLine("You got to pick a skill!"));
  h.RunFor(0.4);
  EXPECT_EQ(Active<ChooseSkillPanel>(), nullptr) << "never before 0.5 s";
  // Together with the 0.4 s above this makes 0.55 s, just past the half second after which the
  // offer opens.
  h.RunFor(0.15);
  auto* panel = Active<ChooseSkillPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Paused());
  ASSERT_FALSE(panel->hand.empty());
  const int attackBefore = squad->heroes[0]->game.attack;
  // The pick does two things: it closes the choice, which lifts the pause, and it ends the day,
  // which pays the day's attack reward.
  panel->OnSkillSelected(panel->hand[0]);
  h.RunFrames(3);
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(DayOver());
  const int attackAfterDay = squad->heroes[0]->game.attack;
  EXPECT_GT(attackAfterDay, attackBefore);

  // A later choice (a level-up) does not end the day again: its rewards stay applied once.
  panel = OpenChoice();
  panel->ShowSkillChoices(false, nullptr, nullptr);
  const auto picked = panel->hand[0];
  // Taken after the first reward was paid, so a second payment would show as a difference from
  // this value.
  const int beforePick = squad->heroes[0]->game.attack;
  panel->OnSkillSelected(picked);
  h.RunFrames(3);
  // The fake heroes have no battle actor for the card to act on: any rise would be the day's reward again.
  EXPECT_EQ(squad->heroes[0]->game.attack, beforePick) << "no second +10 attack from the day's reward";
}

TEST_F(ChoiceDays, ChestOpensThenTheChoiceEndsTheDayAndOptionsNeedAnEntry) {
  Run({Day("f1", EventTypes::FortuneChest)});
  NextDay();
  auto* chest = dynamic_cast<FortuneChestEvent*>(events().currentEvent.get());
  ASSERT_NE(chest, nullptr);
  EXPECT_TRUE(chest->chestClose->activeSelf());
  // The list of offered options is still empty here, so even index 0 is out of range and must not
  // end the day.
  chest->OptionSetup(0);  // nothing offered: the button does nothing
  EXPECT_FALSE(DayOver());
  // The chest opens about one second in, and the skill choice follows within the next half second.
  // The check between the two waits keeps these steps apart.
  h.RunFor(1.05);
  EXPECT_TRUE(chest->chestOpen->activeSelf());
  EXPECT_EQ(Active<ChooseSkillPanel>(), nullptr);
  h.RunFor(0.5);
  auto* panel = Active<ChooseSkillPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Paused());
  panel->OnSkillSelected(panel->hand[0]);
  h.RunFrames(3);
  EXPECT_TRUE(DayOver());
}

TEST_F(ChoiceDays, OfferedChestOptionsShowOnTheirButtons) {
  Run({Day("f1", EventTypes::FortuneChest)});
  NextDay();
  auto* chest = dynamic_cast<FortuneChestEvent*>(events().currentEvent.get());
  ASSERT_NE(chest, nullptr);
  const engine::Sprite atkIcon{"StatIcon_Atk", 64, 64};
  chest->fortuneIcons[FortuneChestAttribute::atk] = atkIcon;
  // Filled by hand to cover both icon sources: the first option has no picture and takes the one
  // registered for its attribute, while the second has no registered attribute icon and keeps its
  // own.
  chest->randomChestPieces = {
      {std::nullopt, "Attack +10%", 0, 100, FortuneChestAdjustTypes::buff, FortuneChestBuffLevels::mid,
       FortuneChestAttribute::atk, 0},
      {engine::Sprite{"Own", 64, 64}, "Experience", 0, 100, FortuneChestAdjustTypes::buff, FortuneChestBuffLevels::low,
       FortuneChestAttribute::exp, 40},
  };
  chest->EnableButtons();
  EXPECT_TRUE(chest->canvas->activeSelf());
  auto* first = chest->fortuneBtns[0]->gameObject().GetComponent<FortuneChestItem>();
  auto* second = chest->fortuneBtns[1]->gameObject().GetComponent<FortuneChestItem>();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->description->text(), "Attack +10%");
  EXPECT_EQ(first->icon->sprite(), atkIcon);
  EXPECT_EQ(second->icon->sprite()->name, "Own") << "no icon for the attribute: the option's own";
  // Two options were offered, so index 2 is the first without one. The valid pick after it hides
  // the canvas and ends the day.
  chest->OptionSetup(2);  // a button without an option does nothing
  EXPECT_FALSE(DayOver());
  chest->OptionSetup(1);
  EXPECT_FALSE(chest->canvas->activeSelf());
  h.RunFrames(3);
  EXPECT_TRUE(DayOver());
}

TEST(RestCreatures, EachBlessingHasItsPictureAndTheStopsAnimations) {
  engine::testing::Harness h;
  RegisterChoiceTemplates();
  // The templates are found by number, and the rest stop builds the same name from the blessing's
  // enum value, so the numbering of the two must stay in step.
  for (int i = 0; i < 12; ++i) {
    engine::GameObject* creature = engine::Templates::Get("RestCreature" + std::to_string(i));
    ASSERT_NE(creature, nullptr) << i;
    auto* picture = creature->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr) << i;
    ASSERT_TRUE(picture->sprite()) << i;
    EXPECT_EQ(picture->sprite()->name, "RestCreature_" + std::to_string(i));
    auto* animator = creature->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << i;
    for (const char* state : {"Idle_A", "Spin", "Fly"}) EXPECT_TRUE(animator->HasState(state)) << i << state;
  }
}

// AmountOf knows only the level and returns a positive share; the sign comes from the adjust type.
// A high debuff is therefore 0.15 turned into -0.15.
TEST_F(ChoiceDays, ChestOptionStoryAmounts) {
  struct Case {
    FortuneChestAdjustTypes adjust;
    FortuneChestBuffLevels level;
    FortuneChestAttribute attribute;
    RewardType shown;
    float amount;
  };
  const Case cases[] = {
      {FortuneChestAdjustTypes::buff, FortuneChestBuffLevels::mid, FortuneChestAttribute::exp, RewardType::Exp, 0.1f},
      {FortuneChestAdjustTypes::debuff, FortuneChestBuffLevels::high, FortuneChestAttribute::def, RewardType::Def,
       -0.15f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FortuneChestEvent::RewardOf(c.attribute), c.shown);
    const float amount = FortuneChestEvent::AmountOf(c.level);
    EXPECT_FLOAT_EQ(c.adjust == FortuneChestAdjustTypes::debuff ? -amount : amount, c.amount);
  }
}

TEST_F(ChoiceDays, HutRestOrSearch) {
  Run({Day("h1", EventTypes::UnoccupiedHutEvent), Day("h2", EventTypes::UnoccupiedHutEvent)}, 3);
  for (auto& hero : squad->heroes) hero->health = 500;
  NextDay();
  EXPECT_TRUE(HasStoryLine("You have found an Unoccupied Hut"));
  auto* hut = Active<UnoccupiedHutPanel>();
  ASSERT_NE(hut, nullptr);
  EXPECT_FALSE(hud().NextBtn->gameObject().activeSelf());
  // Searching raises the maximum from 1000 to 1100 and lifts current health by the same tenth,
  // from 500 to 550. Had the second tap counted, the rest would have added 60% on top.
  Tap(hut->SeachBtn.get());
  Tap(hut->RestBtn.get());  // a second tap changes nothing
  for (auto& hero : squad->heroes) {
    EXPECT_EQ(hero->game.maxHp, 1100);
    EXPECT_FLOAT_EQ(hero->health, 550);
  }
  h.RunFrames(3);
  EXPECT_TRUE(HasStoryLine("You gained HP Max + 10%"));
  EXPECT_EQ(Active<UnoccupiedHutPanel>(), nullptr);
  EXPECT_TRUE(DayOver());

  NextDay();
  hut = Active<UnoccupiedHutPanel>();
  ASSERT_NE(hut, nullptr);
  Tap(hut->RestBtn.get());
  h.RunFrames(3);
  EXPECT_TRUE(HasStoryLine("You gained 60% HP"));
  EXPECT_FLOAT_EQ(squad->heroes[0]->health, 1100) << "550 + 60% of 1100, capped at the maximum";
  EXPECT_TRUE(DayOver());
}

// The fight a cave hands over: it records its day and ends it at once.
struct HandedBattle : BaseEvent {
  // Static because the template creates the event and the test never holds the instance. The list
  // outlives a test, so Arrive clears it first.
  static inline std::vector<std::string> days;
  void StartEventSequence() override {
    days.push_back(_dayConfigEntity.id);
    EndEventSequence();
  }
};

struct ChoiceCave : ChoiceDays {
  std::vector<int> draws;
  WildCaveEvent* Arrive() {
    HandedBattle::days.clear();
    engine::Templates::Register("Battle", [](engine::GameObject& root) {
      root.AddComponent<HandedBattle>()->eventTypes = EventTypes::Battle;
    });
    Run({Day("w1", EventTypes::WildCaveEvent), Day("n", EventTypes::Normal)});
    // Both the origin and the current attack are set, so a percentage gives the same result
    // whichever of them it is taken from.
    squad->heroes[0]->origin.attack = squad->heroes[0]->game.attack = 100;
    NextDay();
    auto* cave = dynamic_cast<WildCaveEvent*>(events().currentEvent.get());
    if (cave != nullptr)
      cave->exploreDraw = [this] {
        // Hands out the scripted draws in order and falls back to 1, a find, once they run out. In
        // the table a 0 brings the monsters.
        const int d = draws.empty() ? 1 : draws.front();
        if (!draws.empty()) draws.erase(draws.begin());
        return d;
      };
    return cave;
  }
};

// One row of the cave table: the scripted draws, the buttons tapped and what the first hero has at
// the end. A draw is used up by exploring, so leaving needs none.
struct CaveCase {
  const char* name;
  std::vector<int> draws;
  std::vector<int> taps;  // 1 leave, 2 explore
  int attack;
  int maxHp;
  bool battle;
};

struct CaveOutcomes : ChoiceCave, ::testing::WithParamInterface<CaveCase> {};

TEST_P(CaveOutcomes, Table) {
  const CaveCase& c = GetParam();
  draws = c.draws;
  ASSERT_NE(Arrive(), nullptr);
  EXPECT_EQ(OptionLabel(1), "Leave");
  EXPECT_EQ(OptionLabel(2), "Explore");
  for (int tap : c.taps) {
    Tap(OptionButton(tap));
    // Long enough for the result to be told and, if the cave goes on, for the options to be
    // offered again before the next tap.
    h.RunFor(4.1);
  }
  h.RunFor(3.1);  // a handed-over battle slides in
  EXPECT_EQ(squad->heroes[0]->game.attack, c.attack);
  EXPECT_EQ(squad->heroes[0]->game.maxHp, c.maxHp);
  EXPECT_EQ(CountLines("You have found a Wild Cave"), 1) << "the welcome line once";
  EXPECT_EQ(events()._currentDay, 1) << "a battle belongs to the cave's day";
  EXPECT_TRUE(DayOver());
  // The fight must receive the cave's own day, id w1, and exactly once; the other outcomes must
  // start no fight.
  EXPECT_EQ(HandedBattle::days, c.battle ? std::vector<std::string>{"w1"} : std::vector<std::string>{});
}

// The first find gives 7% attack, 100 to 107, and the second 7% maximum health, 1000 to 1070. Two
// finds end the day without a tap on Leave, and monsters on the second draw leave the first gain
// in place.
INSTANTIATE_TEST_SUITE_P(ChoiceCave, CaveOutcomes,
                         ::testing::Values(CaveCase{"TwoFinds", {1, 1}, {2, 2}, 107, 1070, false},
                                           CaveCase{"FindThenLeave", {1}, {2, 1}, 107, 1000, false},
                                           CaveCase{"FindThenMonsters", {1, 0}, {2, 2}, 107, 1000, true},
                                           CaveCase{"LeaveAtOnce", {}, {1}, 100, 1000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChoiceCampfire : ChoiceDays {
  std::vector<ChoiceHero*> heroes;
  void Arrive(int fallen) {
    Run({Day("c", EventTypes::CampfireEvent)}, 3);
    heroes = Squad({{CharacterName::Rabbit, ChampClass::Ranger},
                    {CharacterName::Cat, ChampClass::Wizard},
                    {CharacterName::Shiba, ChampClass::Knight}});
    for (auto* hero : heroes) hero->health = 400;
    // The fallen are counted from index 1, so hero 0 always lives and the largest usable count is
    // 2.
    for (int i = 0; i < fallen; ++i) heroes[static_cast<size_t>(i + 1)]->health = 0;
    NextDay();
  }
};

struct CampfireRevive : ChoiceCampfire, ::testing::WithParamInterface<int> {};

TEST_P(CampfireRevive, WithFallenHeroes) {
  const int fallen = GetParam();
  Arrive(fallen);
  EXPECT_TRUE(HasStoryLine("The party arrives at a warm and inviting campfire."));
  EXPECT_EQ(OptionLabel(1), "Heal 60%");
  EXPECT_EQ(OptionLabel(2), "Revive");
  Tap(OptionButton(2));
  h.RunFrames(3);
  // Revive is offered even when nobody has fallen. It then only tells so, and the day ends about
  // two seconds later with health unchanged.
  if (fallen == 0) {
    EXPECT_TRUE(HasStoryLine("All hero are still live"));
    h.RunFor(2.1);
    EXPECT_TRUE(DayOver());
    EXPECT_FLOAT_EQ(heroes[0]->health, 400) << "nobody healed";
    return;
  }
  EXPECT_EQ(heroes[1]->revives, 1) << "the first fallen hero in squad order";
  EXPECT_FLOAT_EQ(heroes[1]->health, 1000) << "to full health";
  EXPECT_EQ(heroes[2]->revives, 0);
  // With one fallen hero the third is alive at 400, so zero health is expected only when two fell.
  if (fallen == 2) EXPECT_FLOAT_EQ(heroes[2]->health, 0);
  EXPECT_TRUE(HasStoryLine("Cat regains consciousness and is ready continue the adventure."));
  h.RunFor(3.0);
  EXPECT_FALSE(DayOver()) << "the day waits for the hero to walk back";
  // The fake hero does not walk, so the test sets the state itself. The day then ends about one
  // second later: not yet at 0.9 s, over by 1.1 s.
  heroes[1]->state = BattleState::WaitingNextWave;
  h.RunFor(0.9);
  EXPECT_FALSE(DayOver());
  h.RunFor(0.2);
  EXPECT_TRUE(DayOver());
}

INSTANTIATE_TEST_SUITE_P(Fallen, CampfireRevive, ::testing::Values(0, 1, 2));

TEST_F(ChoiceCampfire, HealHelpsOnlyTheLiving) {
  Arrive(1);
  Tap(OptionButton(1));
  // 400 plus 60% of 1000 is exactly 1000. The fallen hero stays at 0, since healing must not
  // double as a revive.
  EXPECT_FLOAT_EQ(heroes[0]->health, 1000);
  EXPECT_FLOAT_EQ(heroes[1]->health, 0);
  h.RunFor(2.1);
  EXPECT_TRUE(HasStoryLine("The party feels much better now."));
  EXPECT_TRUE(DayOver());
}

TEST_F(ChoiceDays, ChoicePanelOneChoiceAndSingleTap) {
  Run({Day("n", EventTypes::Normal)});
  int one = 0, two = 0;
  // The second option is passed although the type is OneChoice, to show that its handler stays out
  // of reach as well as its button hidden.
  auto* panel = EventInputPanel::Offer(EventInputButtonType::OneChoice, {"A", "a", [&one] { ++one; }},
                                       {"B", "b", [&two] { ++two; }});
  ASSERT_NE(panel, nullptr);
  h.RunFrames(2);
  EXPECT_FALSE(panel->OptionBtnTwo->gameObject().activeSelf());
  Tap(OptionButton(1));
  // Called directly, past the hidden buttons: the panel itself has to remember that a choice was
  // made.
  panel->OnOptionBtnOneClick();
  panel->OnOptionBtnTwoClick();
  EXPECT_EQ(one, 1);
  EXPECT_EQ(two, 0);
  EXPECT_EQ(Active<EventInputPanel>(), nullptr);
}

TEST(ChoiceWheel, EveryStopRangeLandsOnItsSlice) {
  // Half a slice is 22.5 degrees; taking a quarter off leaves 16.875, so a stop stays 5.625
  // degrees away from the slice's edges.
  const float angle = 45, padding = 22.5f - 22.5f * 0.25f;
  EXPECT_FLOAT_EQ(padding, 16.875f);
  for (int spin = 2; spin <= 11; ++spin)
    for (int i = 0; i < 8; ++i) {
      const auto [left, right] = FortuneWheel::StopRange(i, angle, padding);
      EXPECT_NEAR(left - right, 2 * padding, 1e-3) << i;
      // Tries both ends and the middle of the range, since the ends are where rounding could tip a
      // stop into the neighbouring slice.
      for (float k : {0.0f, 0.5f, 1.0f}) {
        const float r = left + (right - left) * k;
        const float total = FortuneWheel::TotalAngle(r, spin);
        EXPECT_LE(total, 360.0f * spin);
        // The angle is negated because the disc turns the opposite way to the total. Whole turns
        // must not change the slice found.
        EXPECT_EQ(FortuneWheel::SliceAt(-total, angle, 8), i) << "slice " << i << " r " << r;
      }
    }
  // Slice 0: a positive stop is cut to its centre line.
  EXPECT_FLOAT_EQ(FortuneWheel::TotalAngle(10, 8), 360.0f * 8);
}

struct ChoiceWheelDay : ChoiceDays {
  FortuneWheelPanel* Arrive(int days = 1) {
    std::vector<DayConfigEntity> list;
    for (int i = 0; i < days; ++i) list.push_back(Day("w" + std::to_string(i), EventTypes::FortuneWheel));
    Run(list);
    // Half health leaves room for the arrival heal of 15%, which makes 650; at full health it
    // could not be seen.
    for (auto& hero : squad->heroes) hero->health = 500;
    NextDay();
    h.RunFor(3.0);
    return Active<FortuneWheelPanel>();
  }
  void SpinTo(FortuneWheelPanel* panel, int slice) {
    // The lambda keeps its own copy of the slice, because the wheel calls it after this helper's
    // argument may be gone. The wait then outlasts the whole spin.
    panel->fortuneWheel->randomIndex = [slice](int) { return slice; };
    Tap(panel->spinBtn.get());
    h.RunFor(12.5);
  }
  // Closes the prize popup once its reveal is over, which ends the day.
  void ClosePrize() {
    h.RunFrames(3);
    RewardPanel* popup = Active<RewardPanel>();
    // A failed assertion here leaves only this helper, so the calling test goes on to its own
    // checks.
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return popup->RevealDone(); }, 3.0));
    Tap(popup->backBtn.get());
  }
};

TEST_F(ChoiceWheelDay, HealsThenSpinsAndAppliesTheSlice) {
  FortuneWheelPanel* panel = Arrive(2);
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(squad->heroes[0]->health, 650) << "15% of the maximum first";
  EXPECT_TRUE(panel->spinBtn->gameObject().activeSelf());
  auto* wheel = panel->fortuneWheel.get();
  EXPECT_EQ(wheel->wheelPieces.size(), 8u);
  EXPECT_FLOAT_EQ(wheel->pieceAngle, 45);
  SpinTo(panel, 4);  // "MAXHP -5%"
  ClosePrize();
  h.RunFrames(3);
  EXPECT_TRUE(HasStoryLine("Wheel of Fortune gives you: -5% MaxHP"));
  EXPECT_EQ(squad->heroes[0]->game.maxHp, 950);
  // The slice is worked out again from the disc's final angle, so the prize paid and the picture
  // under the pointer cannot drift apart unnoticed.
  EXPECT_EQ(FortuneWheel::SliceAt(wheel->wheelCircle->eulerAngles().z, 45, 8), 4) << "the disc stops on the slice";
  EXPECT_TRUE(DayOver());

  // The next wheel day rebuilds its slices instead of appending to them.
  NextDay();
  h.RunFor(3.0);
  panel = Active<FortuneWheelPanel>();
  ASSERT_NE(panel, nullptr);
  auto* event = dynamic_cast<FortuneWheelEvent*>(events().currentEvent.get());
  ASSERT_NE(event, nullptr);
  // Appended slices would make 16 here, and the indices drawn from would then point at doubled
  // entries.
  EXPECT_EQ(event->wheelPiecePool.size(), 8u);
  EXPECT_EQ(panel->fortuneWheel->nonZeroChancesIndices.size(), 8u);
  SpinTo(panel, 5);  // "EXP +35"
  h.RunFrames(3);
  EXPECT_TRUE(HasStoryLine("Wheel of Fortune gives you: 35 Exp"));
}

TEST_F(ChoiceWheelDay, SecondSpinIgnoredAndConfirmWithoutAHeldSliceAppliesNothing) {
  FortuneWheelPanel* panel = Arrive();
  ASSERT_NE(panel, nullptr);
  auto* wheel = panel->fortuneWheel.get();
  wheel->randomIndex = [](int) { return 3; };  // "ATK +7%"
  squad->heroes[0]->origin.attack = squad->heroes[0]->game.attack = 100;
  wheel->Spin();
  EXPECT_TRUE(wheel->IsSpinning());
  // Ignored while the first spin runs; a second prize would have brought the attack to 114.
  wheel->Spin();
  h.RunFor(12.5);
  EXPECT_EQ(squad->heroes[0]->game.attack, 107) << "applied once";
  // The prize was already applied and let go when the spin ended, so confirming again finds
  // nothing to pay.
  wheel->ConfirmFortune();
  h.RunFrames(3);
  EXPECT_EQ(squad->heroes[0]->game.attack, 107) << "no held slice, nothing applied";
}

TEST_F(ChoiceWheelDay, ThePrizeShowsInTheRewardPopupWhoseBackEndsTheDay) {
  FortuneWheelPanel* panel = Arrive();
  ASSERT_NE(panel, nullptr);
  SpinTo(panel, 1);  // "DEF +7%"
  h.RunFrames(3);
  EXPECT_EQ(Active<FortuneWheelPanel>(), nullptr);
  RewardPanel* popup = Active<RewardPanel>();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(DayOver()) << "the day waits for the popup";
  ASSERT_TRUE(h.RunUntil([&] { return popup->RevealDone(); }, 3.0));
  ASSERT_EQ(popup->rewardPool.size(), 1u);
  EXPECT_EQ(popup->rewardPool[0]->numberReward->text(), "7%");
  Tap(popup->backBtn.get());
  h.RunFrames(3);
  EXPECT_EQ(Active<RewardPanel>(), nullptr);
  EXPECT_TRUE(DayOver());
  // Closing hides the popup but the object lives on, so a handler left on it could end a later day
  // when another reward is closed.
  EXPECT_FALSE(popup->onClose) << "the day's handler is taken off the popup";
}

TEST_F(ChoiceDays, RestStopKeepsOneCreatureOnReuse) {
  Run({Day("r", EventTypes::RestEvent)});
  engine::GameObject* root = engine::Instantiate(engine::Templates::Get("RestEvent"), nullptr, false);
  ASSERT_NE(root, nullptr);
  root->SetActive(true);
  auto* rest = root->GetComponent<RestEvent>();
  // Switching the stop off and on is how it gets reused, and each round may draw another blessing
  // with another creature.
  for (int i = 0; i < 3; ++i) {
    root->SetActive(false);
    root->SetActive(true);
    h.RunFrames(1);
  }
  int alive = 0;
  for (int i = 0; i < rest->topPos->childCount(); ++i) alive += rest->topPos->GetChild(i)->gameObject().activeSelf();
  // The child count includes hidden objects, so together with the active count it rules out old
  // creatures left behind switched off.
  EXPECT_EQ(rest->topPos->childCount(), 1);
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(rest->animal->name(), "RestCreature" + std::to_string(static_cast<int>(rest->blessingType)) + "(Clone)")
      << "the creature belongs to the blessing drawn";
}

TEST_F(ChoiceDays, RestDayEndsOnItsOwnAfterTheBlessing) {
  Run({Day("r", EventTypes::RestEvent)});
  std::vector<BlessingTypes> blessings;
  // The handler writes to a local list through a reference, so it is removed by its handle before
  // the test ends; the event system could otherwise call into a dead variable.
  const int handle = CustomEventSystem::GetInstance()->onMinorBlessing += [&](BlessingTypes b) { blessings.push_back(b); };
  NextDay();
  h.RunFor(5.5);
  EXPECT_EQ(blessings.size(), 1u);
  EXPECT_FALSE(DayOver());
  // No button is tapped: the blessing comes once within the first wait, and the day closes by
  // itself during this one.
  h.RunFor(5.2);
  EXPECT_TRUE(DayOver());
  CustomEventSystem::GetInstance()->onMinorBlessing -= handle;
}

}  // namespace
