/*
 * Checks two small widgets with real frames and pointer input: an arrow that bobs above a target,
 * and a list that refuses to be dragged past its bottom. Both tests first wait out the opening
 * cover, then build their objects in code and compare positions after the frames that move them.
 */
#include <cmath>

#include "engine/testing/Pointer.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "ui_Fixture.h"
#include "ui_shell/ArrowFloating.h"
#include "ui_shell/ScrollLockAtBottom.h"

using namespace uitest;
using namespace OrvaneTeam;

TEST_F(ShellFixture, ArrowBobsAboveItsTargetAndStaysWhenTheTargetGoes) {
  h.RunFor(1.2);
  engine::GameObject* button = engine::GameObject::Create("Target", &hud->transform());
  button->AddComponent<engine::RectTransform>()->SetPosition({300, 400, 0});
  engine::GameObject* arrowGo = engine::GameObject::Create("Arrow");
  arrowGo->AddComponent<engine::RectTransform>();
  auto* arrow = arrowGo->AddComponent<ArrowFloating>();
  arrowGo->SetActive(false);
  // The last two arguments are offsets up and to the right: 400 + 300 = 700 and 300 + 10 = 310.
  // The bob of 70 then keeps y between 630 and 770. The call also activates the arrow and moves it
  // under the target's parent.
  arrow->SetTarget(&button->transform(), 300, 10);
  EXPECT_TRUE(arrowGo->activeSelf());
  EXPECT_EQ(arrowGo->transform().parent(), &hud->transform());
  h.RunFrames(1);
  float t = engine::Time::time();
  EXPECT_NEAR(arrowGo->transform().position().y, 700 + 70 * std::sin(t * 5), 1e-2f);
  EXPECT_NEAR(arrowGo->transform().position().x, 310, 1e-3f);
  engine::Object::Destroy(button);
  h.RunFrames(1);
  engine::Vector3 kept = arrowGo->transform().position();
  h.RunFrames(5);
  EXPECT_EQ(arrowGo->transform().position(), kept);
}

TEST_F(ShellFixture, ListAtItsBottomIsNotDraggedFurtherUp) {
  h.RunFor(1.2);
  engine::GameObject* viewGo = engine::GameObject::Create("List", &hud->transform());
  auto* view = viewGo->AddComponent<engine::RectTransform>();
  view->SetSizeDelta({400, 400});
  view->SetAnchoredPosition({0, 0});
  viewGo->AddComponent<engine::Image>();
  engine::GameObject* contentGo = engine::GameObject::Create("Content", &viewGo->transform());
  auto* content = contentGo->AddComponent<engine::RectTransform>();
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 1200});
  content->SetAnchoredPosition({0, 0});
  auto* scroll = viewGo->AddComponent<engine::ScrollRect>();
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  // With free movement and no inertia the ScrollRect itself would not stop the upward drag, so a
  // position still at 0 is the work of ScrollLockAtBottom.
  scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
  scroll->SetInertia(false);
  viewGo->AddComponent<ScrollLockAtBottom>();
  scroll->SetVerticalNormalizedPosition(0);

  engine::Vector2 c = engine::testing::Pointer::CenterOf(*viewGo);
  engine::testing::Pointer::Drag(c, {c.x, c.y + 150}, 3);
  h.RunFrames(1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f) << "upward at the bottom: no scroll";
  EXPECT_TRUE(scroll->enabled());

  engine::testing::Pointer::Drag(c, {c.x, c.y - 150}, 3);
  h.RunFrames(1);
  // The content is 800 taller than the view, so a drag of 150 is worth up to about 0.19; the bound
  // of 0.1 leaves room for movement lost at the start of the drag.
  EXPECT_GT(scroll->verticalNormalizedPosition(), 0.1f) << "downward scrolls";
}
