/*
 * Checks how simulated pointer input becomes UI events: which object is hit, who receives each
 * event, in what order, and how scrolling responds. Recorder components append "<object>:<event>"
 * lines to a log that the fixture owns and that they reach through a file-wide pointer. Tests
 * queue pointer actions, usually run a frame, then take the log and compare it as a whole, so a
 * missing, extra or misplaced event fails. Scroll and button tests read the widget's own state
 * instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using engine::testing::Pointer;

namespace {

// Components are created by AddComponent without arguments, so they find the log through this
// pointer. It is set in SetUp and cleared in TearDown.
std::vector<std::string>* gLog = nullptr;

// Records every pointer event it gets as "<object>:<event>"; begin-drag can be refused by leaving it out.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
 public:
  // Uses gLog without a check, so a recorder may get events only while a fixture is set up.
  void Note(const char* what) { gLog->push_back(name() + ":" + what); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData& e) override {
    Note("click");
    lastHit = e.pointerCurrentRaycast.gameObject;
  }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("enddrag"); }
  void OnDrop(PointerEventData&) override { Note("drop"); }
  GameObject* lastHit = nullptr;
};

// The only recorder that accepts begin-drag; the plain one handles drag, drop and end but not the
// beginning.
class DragRecorder : public Recorder, public IBeginDragHandler {
 public:
  void OnBeginDrag(PointerEventData&) override { Note("begindrag"); }
};

struct EventFixture : ::testing::Test {
  engine::testing::Harness h;
  std::vector<std::string> log;
  GameObject* canvasGo = nullptr;
  RectTransform* canvasRect = nullptr;

  void SetUp() override {
    gLog = &log;
    canvasGo = GameObject::Create("Canvas");
    canvasRect = canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
  }
  // The log goes away with the fixture, so the pointer must not outlast the test.
  void TearDown() override { gLog = nullptr; }

  // A 200x200 image centred at `at` (screen pixels, canvas fills the 1080x1920 screen).
  template <class R = Recorder>
  GameObject* Box(const char* name, Transform& parent, Vector2 at, bool recorder = true) {
    // SetPosition takes a world position, so children are placed in screen pixels too, whatever
    // their parent's place. With recorder set to false the box can be hit but logs nothing.
    GameObject* go = GameObject::Create(name, &parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta({200, 200});
    rt->SetPosition({at.x, at.y, 0});
    go->AddComponent<Image>();
    if (recorder) go->AddComponent<R>();
    return go;
  }
  // Hands over the events logged since the last call. The clear is needed because a moved-from
  // vector has no guaranteed content.
  std::vector<std::string> Take() {
    auto out = std::move(log);
    log.clear();
    return out;
  }
};

}  // namespace

TEST_F(EventFixture, TopmostHitThatBlocksRaycastsTakesTheTap) {
  // Under covers x from 400 to 600 and Over from 450 to 650, so a tap at 520 lands on both. Over
  // was created later and is drawn on top.
  GameObject* under = Box("Under", canvasRect->transform(), {500, 500});
  GameObject* over = Box("Over", canvasRect->transform(), {550, 500});

  Pointer::Tap({520, 500});
  h.RunFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Over:enter", "Over:down", "Over:up", "Over:click"}));

  struct Case {
    const char* what;
    std::function<void()> change;
    const char* takes;
  };
  // The cases run in order on the same two objects, and each change stays in force for the next
  // ones. Moving or removing a case alters what the later ones test.
  std::vector<Case> cases = {
      {"a graphic that is no raycast target lets the tap through",
       [&] { over->GetComponent<Image>()->SetRaycastTarget(false); }, "Under"},
      {"restored", [&] { over->GetComponent<Image>()->SetRaycastTarget(true); }, "Over"},
      {"a canvas group that blocks no raycasts lets it through",
       [&] { over->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, "Under"},
      {"an earlier sibling on a nested canvas sorted higher is on top", [&] {
         // Lets Over block raycasts again first; otherwise Under would win because of the previous
         // case and not because of its sorting order.
         over->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
         auto* c = under->AddComponent<Canvas>();
         c->SetOverrideSorting(true);
         c->SetSortingOrder(5);
       }, "Under"},
      {"an inactive object takes nothing", [&] { under->SetActive(false); }, "Over"},
  };
  for (auto& c : cases) {
    c.change();
    Pointer::Tap({520, 500});
    h.RunFrames(1);
    auto events = Take();
    // Only clicks are compared, and the other object must have none: an event reaching both would
    // pass the first check but fail the second.
    std::string expected = std::string(c.takes) + ":click";
    EXPECT_NE(std::find(events.begin(), events.end(), expected), events.end()) << c.what;
    std::string other = std::string(c.takes) == "Over" ? "Under:click" : "Over:click";
    EXPECT_EQ(std::find(events.begin(), events.end(), other), events.end()) << c.what;
  }
}

TEST_F(EventFixture, EventsBubbleToTheFirstReceiverAndButtonsHonourInteractable) {
  GameObject* buttonGo = Box("Button", canvasRect->transform(), {300, 300}, false);
  auto* button = buttonGo->AddComponent<Button>();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  // The label inside the button has no receiver: the tap reaches the button.
  GameObject* label = Box("Label", buttonGo->transform(), {300, 300}, false);
  // The raycast itself returns the label, so the click below can reach the button only by climbing
  // to its parent.
  ASSERT_EQ(EventSystem::Raycast({300, 300}).gameObject, label);
  Pointer::Tap({300, 300});
  h.RunFrames(1);
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  Pointer::Tap({300, 300});
  h.RunFrames(1);
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(true);
  // Switching the group on the root canvas off disables the button under it, although the button's
  // own flag is on.
  canvasGo->AddComponent<CanvasGroup>()->SetInteractable(false);
  // Click targets the object directly, and its effect is checked without running a frame.
  Pointer::Click(*buttonGo);
  EXPECT_EQ(clicks, 1);
  canvasGo->GetComponent<CanvasGroup>()->SetInteractable(true);
  Pointer::Click(*buttonGo);
  EXPECT_EQ(clicks, 2);

  // A release away from the pressed object is no click.
  Pointer::Down({300, 300});
  Pointer::Up({900, 1500});
  h.RunFrames(1);
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventFixture, DragWhoseBeginNobodyTookIsIgnoredToItsEnd) {
  Box("Plain", canvasRect->transform(), {300, 300});
  Box("Target", canvasRect->transform(), {700, 300});
  // Plain covers x from 200 to 400 and Target from 600 to 800. Plain has no begin-drag handler, so
  // although both objects handle drag and drop, the whole gesture is dropped.
  Pointer::Drag({300, 300}, {700, 300}, 4);
  h.RunFrames(1);
  // No begin receiver: no drag, drop or end; the release away from the press is no click either.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Plain:enter", "Plain:down", "Plain:exit", "Target:enter", "Plain:up"}));
}

TEST_F(EventFixture, DragDeliversBeginDragDropAndEndWithoutAClick) {
  Box<DragRecorder>("Card", canvasRect->transform(), {300, 300});
  Box("Slot", canvasRect->transform(), {700, 300});
  Pointer::Down({300, 300});
  // Only 5 pixels from the press, so no drag event appears for this move.
  Pointer::Move({305, 300});  // under the 10-pixel threshold
  Pointer::Move({400, 300});
  Pointer::Move({700, 300});
  // The release order matters: up goes to the pressed card, then drop to the slot under the
  // pointer, then enddrag to the card. Slot:enter also comes before the drag of the same move.
  Pointer::Up({700, 300});
  h.RunFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Card:enter", "Card:down", "Card:begindrag", "Card:drag", "Card:exit",
                                              "Slot:enter", "Card:drag", "Card:up", "Slot:drop",
                                              "Card:enddrag"}));
}

TEST_F(EventFixture, EnterAndExitStopAtTheSharedParent) {
  GameObject* parent = Box("Parent", canvasRect->transform(), {500, 500});
  // The parent now spans x from 100 to 900, so both children lie inside it and moving between them
  // never leaves it.
  parent->GetComponent<RectTransform>()->SetSizeDelta({800, 400});
  Box("A", parent->transform(), {300, 500});
  Box("B", parent->transform(), {700, 500});
  Pointer::Move({300, 500});
  Pointer::Move({700, 500});
  Pointer::Move({1000, 1800});
  h.RunFrames(1);
  // Enter and exit run from the child up to the parent. Going from A to B stops below the shared
  // parent, which gets one enter and one exit in total.
  EXPECT_EQ(Take(), (std::vector<std::string>{"A:enter", "Parent:enter", "A:exit", "B:enter", "B:exit", "Parent:exit"}));
}

TEST_F(EventFixture, SurvivingParentsOfADestroyedHoveredChildStillGetTheirExit) {
  GameObject* parent = Box("Parent", canvasRect->transform(), {500, 500});
  parent->GetComponent<RectTransform>()->SetSizeDelta({800, 400});
  GameObject* child = Box("A", parent->transform(), {300, 500});
  Pointer::Move({300, 500});
  h.RunFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"A:enter", "Parent:enter"}));
  Object::Destroy(child);
  // Destruction is deferred, so these frames let the child go away and the hover state settle
  // before the log is read.
  h.RunFrames(2);
  EXPECT_TRUE(Take().empty());  // still over the parent: its hover stays
  Pointer::Move({1000, 1800});
  h.RunFrames(1);
  // Only the parent gets an exit; the destroyed child must not be called again.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Parent:exit"}));
}

// Throws an int, which is no std::exception, so only a catch-all around the handler can stop it.
class ThrowsAnything : public Recorder {
 public:
  void OnPointerDown(PointerEventData&) override { throw 42; }
};

TEST_F(EventFixture, AHandlerThatThrowsAnythingIsLoggedAndTheTapGoesOn) {
  Box<ThrowsAnything>("Thrower", canvasRect->transform(), {500, 500});
  Pointer::Tap({500, 500});
  h.RunFrames(1);
  // There is no "down" line because the override throws without noting anything. Up and click must
  // still arrive.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Thrower:enter", "Thrower:up", "Thrower:click"}));
  EXPECT_TRUE(h.HasLog(LogLevel::Error, "UI event handler failed: unknown exception"));
}

TEST_F(EventFixture, ScrollRectDragsItsContentWithinBounds) {
  GameObject* viewGo = Box("View", canvasRect->transform(), {540, 960}, false);
  auto* view = viewGo->GetComponent<RectTransform>();
  // The view spans y from 760 to 1160, and the drags below all start inside it so that they hit
  // the view.
  view->SetSizeDelta({400, 400});
  GameObject* contentGo = GameObject::Create("Content", &view->transform());
  auto* content = contentGo->AddComponent<RectTransform>();
  // Anchored and pivoted at the view's top edge, so an anchored y of 0 shows the top. Of 1200
  // units, 400 are visible and 800 hidden.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 1200});
  content->SetAnchoredPosition({0, 0});
  auto* scroll = viewGo->AddComponent<ScrollRect>();
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  // Without inertia the content stays where the drag leaves it, which makes the exact positions
  // below possible.
  scroll->SetInertia(false);
  std::vector<float> positions;
  scroll->onValueChanged().AddListener([&](Vector2 p) { positions.push_back(p.y); });

  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  // Dragging up reveals lower content: 400 / 800 moves the position from 1 to 0.5.
  Pointer::Drag({540, 900}, {540, 1300}, 4);  // drag up by 400 of the 800 hidden
  h.RunFrames(1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
  EXPECT_FALSE(positions.empty());
  // 730 pixels against the 400 still hidden, so the clamp has to act.
  Pointer::Drag({540, 770}, {540, 1500}, 4);  // further than the end: clamped at the bottom
  h.RunFrames(1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
  // Dragging down 600 of 800 from the bottom gives 0.75.
  Pointer::Drag({540, 1150}, {540, 550}, 2);
  h.RunFrames(1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);
}
