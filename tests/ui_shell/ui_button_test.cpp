/*
 * Checks how a button reacts to a tap: the scale bounce, the shake of a greyed button, and the
 * case where the button is switched off during the tap. The fixture builds a button under the HUD
 * and runs a frame, and the tests then press it and step frames by hand. The bounce moves one step
 * per frame, so the expected values are counted in frames and not in seconds.
 */
#include "engine/testing/Pointer.h"
#include "engine/ui/Image.h"
#include "ui_Fixture.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/DataButton.h"

using namespace uitest;
using namespace OrvaneTeam;

namespace {
struct ButtonFixture : ShellFixture {
  ButtonBase* MakeButton(int number = 1) {
    engine::GameObject* go = engine::GameObject::Create("Btn", &hud->transform());
    go->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 100});
    go->AddComponent<engine::Image>()->SetColor({0.2f, 0.4f, 0.6f, 1});
    // The number is set before ButtonBase is added, so it is already in place when the button
    // comes to life.
    go->AddComponent<DataButton>()->number = number;
    auto* button = go->AddComponent<ButtonBase>();
    h.RunFrames(1);
    return button;
  }
};
}  // namespace

TEST_F(ButtonFixture, BounceStepsOncePerFrameAndEndsJustBelowRest) {
  ButtonBase* button = MakeButton();
  std::vector<float> trace;
  button->Press();
  trace.push_back(button->transform().localScale().x);
  for (int i = 0; i < 8; ++i) {
    h.RunFrames(1);
    trace.push_back(button->transform().localScale().x);
  }
  // The first value is read right after Press, before a frame has run; the other eight follow one
  // frame each. The peak is 1.06, and the swing passes rest to stop at 0.98.
  const std::vector<float> expected = {1.02f, 1.04f, 1.06f, 1.04f, 1.02f, 1.00f, 0.98f, 0.98f, 0.98f};
  ASSERT_EQ(trace.size(), expected.size());
  for (std::size_t i = 0; i < trace.size(); ++i) EXPECT_NEAR(trace[i], expected[i], 1e-4f) << "step " << i;
  EXPECT_FALSE(button->isAnimate);
}

TEST_F(ButtonFixture, ASecondTapResetsTheScaleAndTheBounceGoesOn) {
  ButtonBase* button = MakeButton(2);
  button->Press();
  h.RunFrames(2);  // 1.06
  button->Press();  // back to rest; the running bounce continues from there
  EXPECT_NEAR(button->transform().localScale().x, 1.0f, 1e-4f);
  int frames = 0;
  // The limit of 100 frames makes a bounce that does not stop fail the count below instead of
  // hanging the test.
  while (button->isAnimate && frames < 100) {
    h.RunFrames(1);
    ++frames;
  }
  // It was on its way down: 0.98 ends the first swing, then a whole second one (1.00 up to 1.06 and down to
  // 0.98: 8 steps); the routine notices the end one frame after its last step.
  EXPECT_EQ(frames, 1 + 8 + 1);
  EXPECT_NEAR(button->transform().localScale().x, 0.98f, 1e-4f);
}

TEST_F(ButtonFixture, FakeDisabledGreysAndShakesButStillClicks) {
  ButtonBase* button = MakeButton();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  button->FakeInteractable(false);
  auto* image = button->GetComponent<engine::Image>();
  EXPECT_EQ(image->color(), button->colorGrey);
  engine::testing::Pointer::Click(button->gameObject());
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(button->transform().localEulerAngles().z, 340, 0.5f);  // -20 degrees
  h.RunFor(0.6);
  // The w of a rotation is the cosine of half its angle, so 1 means upright. This avoids comparing
  // Euler angles, where upright may read as 0 or just under 360.
  EXPECT_NEAR(button->transform().localRotation().w, 1.0f, 1e-4f);
  button->FakeInteractable(true);
  EXPECT_EQ(image->color(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));
  engine::testing::Pointer::Click(button->gameObject());
  EXPECT_NEAR(button->transform().localRotation().w, 1.0f, 1e-4f);
}

TEST_F(ButtonFixture, ANonInteractableButtonDoesNotBounce) {
  // Built by hand because MakeButton runs a frame before it returns, and this listener has to be
  // added before the button's first frame.
  engine::GameObject* go = engine::GameObject::Create("Btn", &hud->transform());
  go->AddComponent<engine::RectTransform>();
  go->AddComponent<engine::Image>();
  go->AddComponent<DataButton>();
  auto* button = go->AddComponent<ButtonBase>();
  // An earlier listener of the same tap turns the button off; the tap still resets the scale.
  button->onClick().AddListener([&] { button->SetInteractable(false); });
  h.RunFrames(1);
  // Starts away from rest, so that a scale of 1 afterwards proves the tap reset it.
  button->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
  button->onClick().Invoke();
  EXPECT_NEAR(button->transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_FALSE(button->isAnimate);
}
