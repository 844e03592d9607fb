// The Next button's state machine: labels, sprites, interactivity and the label dots, driven through the HUD's
// own entry points in the order a run calls them.
#include "engine/ui/Image.h"
#include "combat/Actor/ActorController.h"
#include "foundation/Config/GameData.h"
#include "journey/Events/EventsManager.h"
#include "journey_fixture.h"
#include "templates/BattleHudTemplates.h"

using namespace OrvaneTeam;
using namespace journeytest;

namespace {

struct NextState : JourneyFixture {
  // StartRun is left to each test, because the days, and with them the first events, differ from
  // case to case.
  void SetUp() override {
    JourneyFixture::SetUp();
    RegisterBattleHudTemplates();
  }
  // A snapshot of the three things the player notices about the button. They are read together, so
  // one row of a table describes one moment.
  struct Seen {
    std::string label;
    StartButtonState state;
    bool interactable;
  };
  Seen Now() { return {NextLabel(), hud()._buttonStartState, NextInteractable()}; }
  // Compares the fields one by one with non-fatal checks: a wrong step reports each field that
  // differs, and the steps after it still run. The step text names the row in the failure message.
  void Expect(const Seen& want, const char* step) {
    const Seen got = Now();
    EXPECT_EQ(got.label, want.label) << step;
    EXPECT_EQ(got.state, want.state) << step;
    EXPECT_EQ(got.interactable, want.interactable) << step;
  }
};

TEST_F(NextState, TheTableOfLabelsAndStates) {
  StartRun({Day("d1", EventTypes::RestEvent), Day("d2", EventTypes::RestEvent)});
  Expect({"Start", StartButtonState::Normal, true}, "the HUD starts");
  hud().CheckEventForBtn(true);
  Expect({"Start", StartButtonState::Normal, true}, "a day ends before the first day");

  // The current event type is written by hand, so the button logic runs without a day being
  // played.
  events().currentEventType = EventTypes::RestEvent;
  hud().CheckEventForBtn(false);
  Expect({"Continue", StartButtonState::Normal, true}, "an event starts");
  hud().OnNextBtn();
  Expect({"Continue", StartButtonState::Normal, true}, "Next on a running non-battle day");

  // Only the event type differs from the press above, yet the same OnNextBtn now locks the button
  // instead of leaving Continue alone.
  events().currentEventType = EventTypes::Battle;
  hud().OnNextBtn();
  Expect({"BATTLING...", StartButtonState::Fighting, false}, "Next on a running battle day");
  hud().SetNextButtonState(false, "Fighting", StartButtonState::Fighting, true);
  Expect({"Fighting", StartButtonState::Fighting, false}, "the fight starts");

  hud().CheckEventForBtn(true);
  Expect({"Continue", StartButtonState::Normal, true}, "the day ends");
  // The type is still Battle here. The day has been marked as ended by CheckEventForBtn(true), and
  // that decides: Next moves the run on instead of starting the fight again.
  hud().OnNextBtn();
  Expect({"Running", StartButtonState::Running, false}, "Next moves the run");
}

TEST_F(NextState, ABattleDayArmsContinueAQuarterSecondAfterItArrivesUntilTheFight) {
  // The encounter below names this template, so it has to be registered before the run starts. A
  // bare ActorController is enough of a mob here.
  engine::Templates::Register("NextStateMob", [](engine::GameObject& root) { root.AddComponent<ActorController>(); });
  GameData::DictEncounters.insert_or_assign("next-state", EncounterEntity{"next-state", {"NextStateMob"}});
  DayConfigEntity day = Day("b1", EventTypes::Battle, {}, 1);
  day.data.possible_encounter = {"next-state"};
  StartRun({day, Day("d2", EventTypes::RestEvent)});
  PressNext();
  Expect({"Running", StartButtonState::Running, false}, "the squad walks to the battle");
  // The arrival is the moment the 0.25 s count from, so the test waits for it rather than for a
  // fixed walking time.
  ASSERT_TRUE(h.RunUntil([&] { return !events().movingEvent && events().currentEvent; }, 5));
  h.RunFor(0.1);
  EXPECT_EQ(hud()._buttonStartState, StartButtonState::Running) << "not before 0.25 s";
  // 0.1 s and 0.3 s make 0.4 s since the arrival, past the 0.25 s limit.
  h.RunFor(0.3);
  Expect({"Continue", StartButtonState::Normal, true}, "0.25 s after the arrival");
  EXPECT_FALSE(hud().isEndEvent);
}

TEST_F(NextState, TheSpriteFollowsTheFightingState) {
  StartRun({});
  hud().btnFightingSprite = engine::Sprite{"Fight"};
  hud().btnNormalSprite = engine::Sprite{"Normal"};
  auto* image = hud().NextBtn->gameObject().GetComponent<engine::Image>();
  hud().SetNextButtonState(false, "Fighting", StartButtonState::Fighting, true);
  EXPECT_EQ(image->sprite()->name, "Fight");
  // The last argument is the button's visibility: false hides the object, and the sprite is still
  // switched back.
  hud().SetNextButtonState(false, "Running", StartButtonState::Running, false);
  EXPECT_EQ(image->sprite()->name, "Normal");
  EXPECT_FALSE(hud().NextBtn->gameObject().activeSelf());
}

TEST_F(NextState, DotsCountUpToThreeAndCarryOverALabelChange) {
  StartRun({});
  hud().OnUpdateSecond();
  EXPECT_EQ(hud().nextBtnTxt->text(), "Start") << "no dots in the Normal state";
  hud().SetNextButtonState(false, "Running", StartButtonState::Running, true);
  // Five ticks take the count through 1, 2, 3, 0 and 1, so the list covers the wrap to the bare
  // label and the restart.
  const std::vector<std::string> running{"Running.", "Running..", "Running...", "Running", "Running."};
  for (const auto& want : running) {
    hud().OnUpdateSecond();
    EXPECT_EQ(hud().nextBtnTxt->text(), want);
  }
  // The count is left at 1: the new label gets two more dots before it restarts.
  hud().SetNextButtonState(false, "Fighting", StartButtonState::Fighting, true);
  // SetNextButtonState replaced the text but not the count, so the ticks to 2 and 3 add only two
  // dots, and the next one wraps to the bare label.
  hud().OnUpdateSecond();
  hud().OnUpdateSecond();
  EXPECT_EQ(hud().nextBtnTxt->text(), "Fighting..");
  hud().OnUpdateSecond();
  EXPECT_EQ(hud().nextBtnTxt->text(), "Fighting");
}

}  // namespace
