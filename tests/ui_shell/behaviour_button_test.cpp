/*
 * Checks how a button turns taps, holds and pointer entries into click, double click, long click
 * and enter events, and how it plays its sound and animations. The fixture hooks a recorder to
 * each behaviour, so a test reads the order of events from one list of names. Game time stands
 * still throughout, which means every interval must pass in real time. Tests bracket an interval
 * by checking shortly before and shortly after it ends. Taps go through the simulated pointer,
 * while holds and entries call the handlers directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui_shell/ButtonBehaviour/BaseButton.h"
#include "ui_shell/ButtonBehaviour/ButtonInputEvent.h"
#include "ui_shell/ButtonBehaviour/UIAnimator.h"
#include "ui_shell/Sound/SoundCommand.h"
#include "ui_shell/Sound/SoundManager.h"

using namespace OrvaneTeam;
using engine::testing::Pointer;

namespace {

struct BehaviourButtonTest : ::testing::Test {
  engine::testing::Harness h;
  engine::GameObject* go = nullptr;
  BaseButton* button = nullptr;
  std::vector<std::string> fired;
  engine::PointerEventData data;

  // fired collects the names in the order the behaviours trigger, so a test can compare both the
  // events and their sequence.
  void SetUp() override {
    // The buttons run in real time: the game being paused changes nothing.
    engine::Time::SetTimeScale(0);
    go = engine::GameObject::Create("Option");
    go->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 80});
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    button = go->AddComponent<ButtonInputEvent>();
    button->Reset();
    Record(button->OnClick, "click");
    Record(button->OnDoubleClick, "double");
    Record(button->OnLongClick, "long");
    Record(button->OnPointerEnterBehavior, "enter");
  }
  // The time scale is global, so it is set back for the tests that follow in the same program.
  void TearDown() override { engine::Time::SetTimeScale(1); }

  // Switches the behaviour on and replaces its action with one that adds the name to fired. The
  // action keeps a pointer to the fixture, so it must not run after the fixture is gone.
  void Record(BaseButtonBehavior& b, std::string name) {
    b.Enabled = true;
    b.OnTrigger.Action = [this, name](engine::GameObject*) { fired.push_back(name); };
  }
  void Tap() { Pointer::Click(*go); }
  void Run(double seconds) { h.RunFor(seconds); }
  using Fired = std::vector<std::string>;
};

TEST_F(BehaviourButtonTest, SingleTapClicksAtOnceAndTheDoubleClickWindowCloses) {
  Tap();
  EXPECT_EQ(fired, Fired{"click"});
  // The window is still open at 0.15 s and shut at 0.25 s, so its length lies between the two.
  Run(0.15);
  EXPECT_TRUE(button->clickedOne());
  Run(0.1);
  EXPECT_FALSE(button->clickedOne());
  Tap();  // 0.25 s after the first: a second single click
  Run(0.3);
  EXPECT_EQ(fired, (Fired{"click", "click"}));
}

TEST_F(BehaviourButtonTest, TwoTapsWithinTheWindowClickTwiceThenDoubleClick) {
  Tap();
  Run(0.15);
  Tap();
  // The second tap counts as a click at once; the double click follows on a later frame and does
  // not replace either single click.
  EXPECT_EQ(fired, (Fired{"click", "click"}));
  Run(0.05);
  EXPECT_EQ(fired, (Fired{"click", "click", "double"}));
  // Runs well past the window to show that the pair yields no further event and the button no
  // longer waits for a second tap.
  Run(0.5);
  EXPECT_EQ(fired.size(), 3u);
  EXPECT_FALSE(button->clickedOne());
}

TEST_F(BehaviourButtonTest, WithoutMultipleClicksASecondTapWithinTheIntervalIsIgnored) {
  button->AllowMultipleClicks = false;
  // Only the plain click is left on, so the second tap has nothing else to trigger.
  button->OnDoubleClick.Enabled = false;
  Tap();
  // The first tap itself locks the button. At 0.05 s a tap is dropped, and by 0.15 s the lock has
  // ended without any further input.
  EXPECT_FALSE(button->Interactable());
  Run(0.05);
  Tap();
  EXPECT_EQ(fired, Fired{"click"});
  Run(0.1);
  EXPECT_TRUE(button->Interactable());
  Run(0.3);
  Tap();
  EXPECT_EQ(fired, (Fired{"click", "click"}));
}

TEST_F(BehaviourButtonTest, HoldingForTheIntervalLongClicksOnceAndTheReleaseIsNoClick) {
  // Calls the handlers directly so that time can pass between press and release. Nothing fires at
  // 0.9 s, and the long click has come by 1.05 s.
  button->OnPointerDown(data);
  Run(0.9);
  EXPECT_TRUE(fired.empty());
  Run(0.15);
  EXPECT_EQ(fired, Fired{"long"});
  Run(1);
  EXPECT_EQ(fired, Fired{"long"});
  button->OnPointerUp(data);
  // A click event still arrives after the release of a long hold. The button swallows that one and
  // clears its mark, which lets the next press count again.
  button->OnPointerClick(data);
  EXPECT_EQ(fired, Fired{"long"});
  EXPECT_FALSE(button->executedLongClick());
  // A short press afterwards is an ordinary click.
  button->OnPointerDown(data);
  Run(0.2);
  button->OnPointerUp(data);
  button->OnPointerClick(data);
  // Lasts longer than a long click needs, proving that the release ended the hold timer.
  Run(1.2);
  EXPECT_EQ(fired, (Fired{"long", "click"}));
}

TEST_F(BehaviourButtonTest, PointerEnterWaitsOutItsDisableInterval) {
  button->OnPointerEnter(data);
  Run(0.2);
  button->OnPointerEnter(data);
  EXPECT_EQ(fired, Fired{"enter"});
  // The second entry at 0.2 s was ignored; at 0.45 s the interval that began with the first entry
  // is over.
  Run(0.25);
  button->OnPointerEnter(data);
  EXPECT_EQ(fired, (Fired{"enter", "enter"}));
  // Switching the button off makes every behaviour ready again.
  go->SetActive(false);
  // The entry just before had made the behaviour unready, and no time has run since, so only the
  // switch-off can have restored it.
  EXPECT_TRUE(button->OnPointerEnterBehavior.Ready);
}

TEST_F(BehaviourButtonTest, DisablingTheObjectEndsAPendingReEnable) {
  button->DisableButton(5);
  EXPECT_FALSE(button->Interactable());
  // The wait of 5 s would be lost with the object inactive, so switching off has to make the
  // button usable at once instead of leaving it locked.
  go->SetActive(false);
  EXPECT_TRUE(button->Interactable());
}

TEST_F(BehaviourButtonTest, ClickSoundIsAOneShotEffectThatLeavesTheMusicPlaying) {
  engine::GameObject* root = engine::GameObject::Create("SoundManager");
  auto* sm = root->AddComponent<SoundManager>();
  auto* music = engine::GameObject::Create("Music", &root->transform())->AddComponent<engine::AudioSource>();
  auto* effects = engine::GameObject::Create("Effects", &root->transform())->AddComponent<engine::AudioSource>();
  sm->musicSource = music;
  sm->effectSource = effects;
  sm->musicMain = {engine::AudioClipLibrary::Get(SoundCommand::HOMEMUSIC)};
  sm->sounds = {engine::AudioClipLibrary::Get(SoundCommand::SFX_BUTTON_TAP)};
  // The music starts before the tap so that the test can see whether the effect interrupts it.
  sm->PlayMusic(SoundCommand::HOMEMUSIC, true);

  button->EnabledSFX = true;
  button->SFXKeyName = SoundCommand::SFX_BUTTON_TAP;
  Tap();
  EXPECT_EQ(engine::AudioLog::Count(SoundCommand::SFX_BUTTON_TAP, engine::AudioEvent::Kind::OneShot), 1);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip()->name, SoundCommand::HOMEMUSIC);
  EXPECT_TRUE(h.HasLog("Button clicked: Tracking ID = default_btn_click"));
}

TEST_F(BehaviourButtonTest, AnimationPartsPlayUnderTheirIdsInRealTime) {
  auto* rt = button->RectTransform();
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(UIAnimator::GetTweenId(*rt, AnimationType::Punch, AnimationAction::Scale),
            std::to_string(rt->GetInstanceID()) + "-Punch-Scale");

  // A fade from -0.5 to 2 runs from 0 to 1.
  UIAnimation fade(AnimationType::Show);
  fade.Fade = TweenFadeAnim(true, 2.0f, engine::Ease::Linear, 0, 0.5f);
  fade.Fade.FadeStart = -0.5f;
  UIAnimator::Fade(rt, fade);
  // The fixture adds no canvas group, so the fade must create the one it needs.
  auto* group = go->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  // The start value is already applied before any frame runs, held to 0 instead of -0.5.
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_TRUE(engine::Tween::IsTweening(UIAnimator::GetTweenId(*rt, AnimationType::Show, AnimationAction::Fade)));
  Run(0.6);
  EXPECT_FLOAT_EQ(group->alpha(), 1);

  // The behaviour's callbacks come after the earliest start delay and at the latest end.
  BaseButtonBehavior& click = button->OnClick;
  // A delay of 0.2 s and a length of 0.3 s put the start callback between the checks at 0.15 and
  // 0.25 s, and the end callback before 0.55 s.
  click.Animation.Scale = TweenScaleAnim(true, {1, 1, 1}, {1.2f, 1.2f, 1.2f}, engine::Ease::OutQuad, 0.2f, 0.3f);
  int started = 0, completed = 0;
  click.PlayAnimation(*button, [&] { ++started; }, [&] { ++completed; });
  Run(0.15);
  EXPECT_EQ(started, 0);
  Run(0.1);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(completed, 0);
  Run(0.3);
  EXPECT_EQ(completed, 1);
  EXPECT_NEAR(go->transform().localScale().x, 1.2f, 1e-4f);
  // A punch stop completes the running punch parts.
  click.PlayAnimation(*button);
  // Passing true jumps to the end values, so the scale reads 1.2 although no time has passed since
  // the animation began.
  UIAnimator::StopAnimations(rt, AnimationType::Punch, true);
  EXPECT_NEAR(go->transform().localScale().x, 1.2f, 1e-4f);

  UIAnimation none(AnimationType::Punch);
  EXPECT_FLOAT_EQ(none.StartDelay(), 0);
  EXPECT_FLOAT_EQ(none.TotalDuration(), 0);
  button->OnLongClick.Animation = none;
  // With no part switched on there is nothing to play and neither callback runs: both counters
  // keep the 1 from the scale animation.
  button->OnLongClick.PlayAnimation(*button, [&] { ++started; }, [&] { ++completed; });
  Run(1);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(completed, 1);
}

TEST_F(BehaviourButtonTest, OptionLabels) {
  // The fixture creates the button as a ButtonInputEvent and only stores it as its base type,
  // which makes this cast valid.
  auto* option = static_cast<ButtonInputEvent*>(button);
  auto* label = engine::GameObject::Create("Label", &go->transform())->AddComponent<engine::Text>();
  auto* description = engine::GameObject::Create("Desc", &go->transform())->AddComponent<engine::Text>();
  option->txtLabel = label;
  option->txtDescription = description;
  option->UpdateLabel("Rest", "Recover 20% health");
  EXPECT_EQ(label->text(), "Rest");
  EXPECT_EQ(description->text(), "Recover 20% health");
}

}  // namespace
