// The scripted player's core: rules in priority order, taps that go through the event system at the button's
// place and so never reach a button under a cover, and the pause after a tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/AutoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace OrvaneTeam;

namespace {

// Scene shared by the tests here. Members are built in declaration order, so the harness exists
// before the canvas object is created on it, and the constructor then resets and installs the
// player. A test adds its rules after building a Screen.
struct Screen {
  engine::testing::Harness h;
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  int clicks = 0;

  Screen() {
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    AutoPlayer::Reset();
    AutoPlayer::Instance().Install();
  }

  engine::GameObject* Box(const char* name, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, &canvas->transform());
    go->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
    go->AddComponent<engine::Image>();
    return go;
  }

  // The listener captures this Screen, so buttons made on the same Screen add to one counter.
  engine::Button* Button(const char* name) {
    auto* button = Box(name, {200, 100})->AddComponent<engine::Button>();
    button->onClick().AddListener([this] { ++clicks; });
    return button;
  }
};

}  // namespace

TEST(AutoPlayerRules, HigherPriorityFirstAndATapReachesTheButtonThroughTheEventSystem) {
  Screen s;
  s.Button("TapMe");
  s.h.RunFrames(1);
  std::vector<std::string> asked;
  AutoPlayer& player = AutoPlayer::Instance();
  player.AddRule({"low", 1, [&](AutoPlayer& p) {
                    asked.push_back("low");
                    return p.Tap(AutoPlayer::FindButton("TapMe"));
                  }});
  // Added second but asked first, because 5 outranks 1. Returning false hands the turn on to the
  // next rule.
  player.AddRule({"high", 5, [&](AutoPlayer&) {
                    asked.push_back("high");
                    return false;
                  }});
  std::vector<std::string> taps;
  player.onTap = [&](const std::string& rule, const std::string& object) { taps.push_back(rule + ":" + object); };
  // The empty look of the first frame pauses the player for a glance.
  s.h.RunFor(AutoPlayer::kLookPause + 0.05);
  // Exactly two entries also show that no second turn came within the look pause plus 0.05 s.
  EXPECT_EQ(asked, (std::vector<std::string>{"high", "low"})) << "asked once, highest first, then paused";
  EXPECT_EQ(taps, (std::vector<std::string>{"low:TapMe"}));
  EXPECT_EQ(s.clicks, 1) << "the tap was delivered in the next input phase";
  s.h.RunFor(AutoPlayer::kTapPause + 0.1);
  EXPECT_GE(s.clicks, 2) << "the next turn after the pause";
}

TEST(AutoPlayerRules, AScreenWithNothingToDoIsLookedAtOncePerGlance) {
  Screen s;
  int looks = 0;
  AutoPlayer::Instance().AddRule({"idle", 1, [&](AutoPlayer&) {
                                    ++looks;
                                    return false;
                                  }});
  s.h.RunFor(1.0);
  // Between 8 and 11 looks in one second means a gap of roughly 0.09 to 0.125 s between them.
  EXPECT_GE(looks, 8);
  EXPECT_LE(looks, 11) << "not every frame";
}

TEST(AutoPlayerRules, AButtonUnderACoverOrNotInteractableIsNotTapped) {
  Screen s;
  engine::Button* button = s.Button("Covered");
  s.Box("Cover", {400, 400});  // drawn above the button, takes the hits
  s.h.RunFrames(1);
  EXPECT_FALSE(AutoPlayer::Instance().Tap(button));
  // A tap is delivered in a later input phase, so the frames must run before zero clicks proves
  // anything.
  s.h.RunFrames(2);
  EXPECT_EQ(s.clicks, 0);

  Screen t;
  engine::Button* off = t.Button("Off");
  off->SetInteractable(false);
  t.h.RunFrames(1);
  // The finder skips a button that is not interactable, so the test keeps its own pointer to check
  // that Tap refuses it too.
  EXPECT_EQ(AutoPlayer::FindButton("Off"), nullptr);
  EXPECT_FALSE(AutoPlayer::Instance().Tap(off));
  EXPECT_FALSE(AutoPlayer::Instance().Tap(nullptr));
}
