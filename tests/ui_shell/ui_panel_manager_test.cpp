/*
 * Exercises the HUD's panel manager: how panels move between the open stack and the cache, which
 * types a call matches, and how hiding, scroll locking and tapping the background behave. The
 * stack is listed bottom first, and a hidden panel can stay on it while paused under another one.
 * Several tests set the time scale to 0 before waiting, which proves that the delay in question
 * runs in real time. Taps are sent after the opening cover has gone, since it would take them.
 */
#include <functional>

#include "engine/testing/Pointer.h"
#include "engine/time/Time.h"
#include "ui_Fixture.h"

using namespace uitest;
using OrvaneTeam::Panel;
using OrvaneTeam::ShowType;

// Runs one long script on a single HUD. Each row starts from the state the row before it left, so
// rows cannot be reordered or removed without working out the later strings again.
TEST_F(ShellFixture, ShowTypesMoveInstancesBetweenStackAndCache) {
  Panel* shown = nullptr;
  struct Step {
    const char* what;
    std::function<void()> act;
    // An empty returned value means the step hands back no panel and the check is skipped; an
    // empty stack or cache is really compared.
    std::string returned, stack, cache;
  };
  // The cache order shows which instance is reused. Hiding A1- B1 A2 by type caches A2 before A1,
  // so the next Show of A takes A2 from the front. Duplicate makes A3 although A1 is waiting in
  // the cache. Show of A does not build from SubA's template, but it does accept a SubA that is
  // already open.
  std::vector<Step> steps = {
      {"first show makes A1", [&] { shown = hud->Show<A>(ShowType::KeepCurrent, true); }, "A1", "A1", ""},
      {"open A is returned unchanged", [&] { shown = hud->Show<A>(ShowType::KeepCurrent, true); }, "A1", "A1", ""},
      {"PauseCurrent hides A1 on the stack", [&] { shown = hud->Show<B>(ShowType::PauseCurrent, true); }, "B1",
       "A1- B1", ""},
      {"a paused A is not open: a new A", [&] { shown = hud->Show<A>(ShowType::KeepCurrent, true); }, "A2",
       "A1- B1 A2", ""},
      {"Hide<A> hides every A; the paused top comes back", [&] { hud->Hide<A>(); }, "", "B1", "A2- A1-"},
      {"DissmissCurrent caches B1 and reuses A2 first", [&] { shown = hud->Show<A>(ShowType::DissmissCurrent, true); },
       "A2", "A2", "A1- B1-"},
      {"KeepTopPanel reuses B1 under the top", [&] { shown = hud->Show<B>(ShowType::KeepTopPanel, true); }, "B1",
       "B1 A2", "A1-"},
      {"Duplicate clones the open A on top", [&] { shown = hud->Show<A>(ShowType::Duplicate, true); }, "A3",
       "B1 A2 A3", "A1-"},
      {"CreateNewFirstIndex clones the open B at the bottom",
       [&] { shown = hud->Show<B>(ShowType::CreateNewFirstIndex, true); }, "B2", "B2 B1 A2 A3", "A1-"},
      {"HideAll caches everything top first", [&] { hud->HideAll(); }, "", "", "A1- A3- A2- B1- B2-"},
      {"exact type: SubA comes from its own template", [&] { shown = hud->Show<SubA>(ShowType::KeepCurrent, true); },
       "SubA1", "SubA1", "A1- A3- A2- B1- B2-"},
      {"Hide<A> leaves a SubA open", [&] { hud->Hide<A>(); }, "", "SubA1", "A1- A3- A2- B1- B2-"},
      {"is-a: an open SubA answers Show<A>", [&] { shown = hud->Show<A>(ShowType::KeepCurrent, true); }, "SubA1",
       "SubA1", "A1- A3- A2- B1- B2-"},
  };
  for (auto& s : steps) {
    shown = nullptr;
    s.act();
    // The returned panel is labelled before the lists are described, because a label's number
    // depends on which panel is seen first.
    if (!s.returned.empty()) {
      EXPECT_EQ(Label(shown), s.returned) << s.what;
    }
    EXPECT_EQ(Stack(), s.stack) << s.what;
    EXPECT_EQ(Cache(), s.cache) << s.what;
  }
  EXPECT_TRUE(hud->IsShowingPanel<A>());
  EXPECT_EQ(Label(hud->GetActivePanel<A>()), "SubA1");
  EXPECT_EQ(Label(hud->GetCachedPanel<A>()), "A1");
  std::vector<A*> cachedAs;
  hud->GetCachedPanels(cachedAs);
  // The three are A1, A3 and A2; the cached B1 and B2 are not of type A.
  EXPECT_EQ(cachedAs.size(), 3u);
}

// List order and drawing order differ here. The new A is at the bottom of the stack list, so B
// remains the top panel, yet A has the higher sibling index and is drawn later, over B.
TEST_F(ShellFixture, KeepTopPanelDrawsAboveButStaysUnderTheTop) {
  Panel* b = hud->Show<B>(ShowType::KeepCurrent, true);
  Panel* a = hud->Show<A>(ShowType::KeepTopPanel, true);
  EXPECT_EQ(Label(b), "B1");
  EXPECT_EQ(Stack(), "A1 B1");
  EXPECT_EQ(hud->panels.back().get(), b);
  EXPECT_GT(a->transform().GetSiblingIndex(), b->transform().GetSiblingIndex());
}

TEST_F(ShellFixture, ShowWithoutATemplateLeavesTheStackAlone) {
  hud->Show<A>(ShowType::KeepCurrent, true);
  // The first two types would cache or hide the current panel on success. "A1" without a "-" and
  // an empty cache show that neither happens when the new panel cannot be made.
  for (ShowType type : {ShowType::DissmissCurrent, ShowType::PauseCurrent, ShowType::KeepCurrent}) {
    EXPECT_EQ(hud->Show<Unregistered>(type, true), nullptr);
    EXPECT_EQ(Stack(), "A1");
    EXPECT_EQ(Cache(), "");
  }
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Can't find UI Panel with type Unregistered"));
}

// Compares the two ways of hiding. HidePanelOnly takes A off and leaves B paused as "B1-", while
// Hide also brings B back, giving "B1".
TEST_F(ShellFixture, HidePanelOnlyLeavesThePausedPanelHidden) {
  hud->Show<B>(ShowType::KeepCurrent, true);
  hud->Show<A>(ShowType::PauseCurrent, true);
  hud->HidePanelOnly<A>();
  EXPECT_EQ(Stack(), "B1-");
  hud->Show<A>(ShowType::PauseCurrent, true);
  hud->Hide<A>();
  EXPECT_EQ(Stack(), "B1");
}

TEST_F(ShellFixture, HideAllPanelExcludeKeepsTheTabBarAndTheTutorial) {
  hud->Show<OrvaneTeam::BottomPanel>(ShowType::KeepCurrent, true);
  hud->Show<A>(ShowType::KeepCurrent, true);
  hud->Show<OrvaneTeam::TutorialPanel>(ShowType::KeepCurrent, true);
  hud->Show<B>(ShowType::KeepCurrent, true);
  hud->Show<SubA>(ShowType::KeepCurrent, true);
  // The call names just BottomPanel, but TutorialPanel stays open as well.
  hud->HideAllPanelExclude<OrvaneTeam::BottomPanel>();
  EXPECT_EQ(Stack(), "BottomPanel1 TutorialPanel1");
  // Exact types, listed bottom first.
  ASSERT_EQ(hud->_excludeIndexes.size(), 3u);
  EXPECT_EQ(hud->_excludeIndexes[0], std::type_index(typeid(A)));
  EXPECT_EQ(hud->_excludeIndexes[2], std::type_index(typeid(SubA)));
}

TEST_F(ShellFixture, ScrollLockFollowsTheVisiblePanelsAfterARealTimeDelay) {
  Panel* a = hud->Show<A>(ShowType::KeepCurrent, true);
  EXPECT_TRUE(hud->ScrollingLocked());
  EXPECT_TRUE(hud->BlockByPanel());
  a->isAllowScrollCamera = true;
  hud->UpdateActiveScroll();
  EXPECT_FALSE(hud->SwipeLocked());
  a->isAllowScrollCamera = false;
  // A blocks the camera again at this point, yet the update leaves scrolling unlocked while this
  // lock is set. The flag is set through the class and not through this HUD, so it is cleared
  // before the test goes on.
  OrvaneTeam::HUDSystem::SetIsLock(true);
  hud->UpdateActiveScroll();
  EXPECT_FALSE(hud->ScrollingLocked());
  OrvaneTeam::HUDSystem::SetIsLock(false);
  hud->Show<B>(ShowType::KeepCurrent, true);
  // Unlocked by hand so that just the delayed refresh after Hide can turn the lock on again.
  hud->SetScrollingLocked(false);
  engine::Time::SetTimeScale(0);
  hud->Hide<B>();
  h.RunFor(0.2);
  EXPECT_TRUE(hud->ScrollingLocked());  // A still blocks the camera, refreshed 0.1 s later though paused
}

TEST_F(ShellFixture, HudStartsAtSpeedOnePointTwoAndTheCoverEndsInRealTime) {
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.2f);
  EXPECT_TRUE(hud->blockIma->activeSelf());
  EXPECT_TRUE(hud->openAnim->activeSelf());
  engine::Time::SetTimeScale(0);  // paused: the cover still ends
  // The cover is timed from the start of the HUD, so other tests also wait 1.2 s before they tap.
  h.RunFor(1.2);
  EXPECT_FALSE(hud->blockIma->activeSelf());
  EXPECT_FALSE(hud->openAnim->activeSelf());
}

TEST_F(ShellFixture, FindPanelHandsOverThePanelOnceItIsShown) {
  A* found = nullptr;
  // The routine keeps waiting over several frames while no A is open, then passes the panel to the
  // callback within one frame of the Show.
  hud->StartRoutine(hud->FindPanel<A>([&](A* a) { found = a; }));
  h.RunFrames(3);
  EXPECT_EQ(found, nullptr);
  A* a = hud->Show<A>(ShowType::KeepCurrent, true);
  h.RunFrames(1);
  EXPECT_EQ(found, a);
}

TEST_F(ShellFixture, TapToHideOnlyOnTheBackgroundInRealTimeAndOnce) {
  h.RunFor(1.2);  // the opening cover is gone
  Panel* b = hud->Show<B>(ShowType::KeepCurrent, true);
  Panel* a = hud->Show<A>(ShowType::PauseCurrent, true);
  engine::Time::SetTimeScale(0);
  // The popup is 400 by 400, so centred on {540, 960} it spans x 340 to 740 and y 760 to 1160. The
  // point {100, 100} is outside it and hits the dim root image.
  const engine::Vector2 background{100, 100}, body{540, 960};

  h.RunFor(0.3);  // the popup body has scaled in
  engine::testing::Pointer::Tap(body);
  h.RunFor(0.3);
  EXPECT_TRUE(a->gameObject().activeSelf()) << "the popup body does not hide the panel";

  OrvaneTeam::HUDSystem::TapToHideLocked = true;
  engine::testing::Pointer::Tap(background);
  h.RunFor(0.3);
  EXPECT_TRUE(a->gameObject().activeSelf()) << "locked";
  OrvaneTeam::HUDSystem::TapToHideLocked = false;

  engine::testing::Pointer::Tap(background);
  h.RunFor(0.05);
  engine::testing::Pointer::Tap(background);  // a second tap before the hide: disarmed
  // 0.05 + 0.04 = 0.09 s after the first tap, just short of the 0.1 s delay. The next step reaches
  // 0.12 s. Had the second tap restarted the delay, the panel would stay until 0.15 s.
  h.RunFor(0.04);
  EXPECT_TRUE(a->gameObject().activeSelf());
  h.RunFor(0.03);
  EXPECT_FALSE(a->gameObject().activeSelf()) << "hidden 0.1 s of real time after the tap, though paused";
  EXPECT_TRUE(b->gameObject().activeSelf()) << "the paused panel below is shown again";
  // Shown again at once: the second tap scheduled no second hide.
  hud->Show<A>(ShowType::PauseCurrent, true);
  h.RunFor(0.3);
  EXPECT_TRUE(a->gameObject().activeSelf());

  a->tapToHide = false;
  // Arms the tap again, so that the tapToHide flag is what keeps the panel open.
  a->UnlockTapToHide();
  engine::testing::Pointer::Tap(background);
  h.RunFor(0.3);
  EXPECT_TRUE(a->gameObject().activeSelf()) << "tapToHide off";
}

TEST_F(ShellFixture, ShowScalesThePopupInAndReshowKeepsItsScale) {
  h.RunFor(1.2);
  Panel* a = hud->Show<A>(ShowType::KeepCurrent, true);
  EXPECT_EQ(a->popup->localScale().x, 0.0f);
  // The flag is still true right after Show, while the panel is opening. It has turned false by
  // the end of the test, 0.25 + 1.1 = 1.35 s later, so it does not tell whether the panel is on
  // the stack.
  EXPECT_TRUE(a->_isClosed);
  engine::Time::SetTimeScale(0);  // shows also complete while paused
  h.RunFor(0.25);
  EXPECT_NEAR(a->popup->localScale().x, 1.0f, 1e-4f);
  // Showing an open panel again leaves the popup at full size instead of starting from 0.
  a->Show({}, false);
  EXPECT_NEAR(a->popup->localScale().x, 1.0f, 1e-4f);
  h.RunFor(1.1);
  EXPECT_FALSE(a->_isClosed);
  EXPECT_TRUE(a->isFirstShow);
}

TEST_F(ShellFixture, BackHidesOnlyPlainPanelsAndReshowsTheTop) {
  // The fixture has no template for the base type itself. Back closes a panel whose exact type is
  // Panel, so one is needed here.
  engine::Templates::Register("Panel", BuildPanel<Panel>);
  hud->AddPanelSource("Panel");
  hud->Show<A>(ShowType::KeepCurrent, true);
  hud->Show<Panel>(ShowType::PauseCurrent, true);
  hud->Back();
  EXPECT_EQ(Stack(), "A1");
  hud->Back();
  EXPECT_EQ(Stack(), "A1") << "a derived panel stays open";
}
