/*
 * Turns queued pointer actions into handler calls on game objects. QueuePointer only appends;
 * ProcessQueued replays the actions in order through ProcessDown, ProcessDrag and ProcessUp, which
 * share one PointerState per pointer id. UpdatePosition raycasts and updates the hover before a
 * press, drag or release is handled, and receivers are then searched from the hit object up its
 * parents. Handlers can change or destroy objects, so the state is synced again before each call.
 * ClickDirect skips the queue and the raycast and works on a state of its own.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "engine/core/CallbackGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct QueuedAction {
  EventSystem::PointerAction action;
  Vector2 position;
  int pointerId;
};

// One pointer's state between frames: objects are held weakly, and copied into the event data (as raw
// pointers valid for the call) before each delivery.
struct PointerState {
  PointerEventData data;
  Ref<GameObject> enter, press, rawPress, drag, currentHit, pressHit;
  // Runs from the entered object up to its topmost parent.
  std::vector<Ref<GameObject>> hovered;
  bool pressed = false;
  // Set when the press moved past the drag threshold but no receiver took the begin: nothing more of this
  // drag is delivered until the release.
  bool dragIgnored = false;
  bool dragging = false;

  // Handlers get the state's own data by reference, so what they change carries over to later
  // events, except for the fields rewritten here.
  PointerEventData& Sync() {
    data.pointerEnter = enter.get();
    data.pointerPress = press.get();
    data.rawPointerPress = rawPress.get();
    data.pointerDrag = drag.get();
    data.pointerCurrentRaycast.gameObject = currentHit.get();
    data.pointerPressRaycast.gameObject = pressHit.get();
    data.dragging = dragging;
    return data;
  }
};

// All static state sits in one struct, so the reset hook clears it with a single assignment.
struct EventState {
  std::vector<QueuedAction> queue;
  // Map nodes do not move on insertion, so a PointerState& stays valid while other pointers are
  // added.
  std::map<int, PointerState> pointers;
  int dragThreshold = 10;
  Ref<EventSystem> current;
};

EventState& State() {
  static EventState state;
  return state;
}
StaticResetHook resetEvents{[] { State() = EventState{}; }};

// A Behaviour must itself be enabled; other components only need an active object.
bool Receives(Component& c) {
  if (auto* b = dynamic_cast<Behaviour*>(&c)) return b->isActiveAndEnabled();
  return c.gameObject().activeInHierarchy();
}

// Calls `f` on every receiver of H on the object itself; true when there was one.
template <class H, class F>
bool ExecuteOn(GameObject* go, F&& f) {
  if (go == nullptr || !go->IsAlive() || !go->activeInHierarchy()) return false;
  std::vector<H*> handlers;
  go->GetComponents<H>(handlers);
  bool any = false;
  for (H* h : handlers) {
    auto* c = dynamic_cast<Component*>(h);
    if (c == nullptr || !Receives(*c)) continue;
    // Set before the call: the result says that a receiver was found, not that its handler
    // succeeded.
    any = true;
    GuardedCall("UI event handler failed", [&] { f(*h); });
  }
  return any;
}

// Only searches and calls nothing. Disabled receivers are passed over, so the search can go on to
// a parent.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
  for (GameObject* g = go; g != nullptr; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr) {
    if (!g->IsAlive()) return nullptr;
    std::vector<H*> handlers;
    g->GetComponents<H>(handlers);
    for (H* h : handlers)
      if (auto* c = dynamic_cast<Component*>(h); c != nullptr && Receives(*c)) return g;
  }
  return nullptr;
}

// Delivers to the first object from `go` up its parents that has a receiver; returns that object.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
  // The event goes to this one object and does not travel further up once handled.
  GameObject* target = GetEventHandler<H>(go);
  if (target != nullptr) ExecuteOn<H>(target, f);
  return target;
}

GameObject* ParentObject(GameObject* g) {
  Transform* p = g->transform().parent();
  return p != nullptr ? &p->gameObject() : nullptr;
}

// Drawing order key: later in the key = drawn later = on top.
struct HitKey {
  // Compared field by field. Paths compare lexicographically, so {0, 1} is below its child {0, 1,
  // 0}, and both are below the later sibling {0, 2}.
  int sortingOrder;
  int canvasIndex;
  std::vector<int> path;
  bool operator<(const HitKey& o) const {
    if (sortingOrder != o.sortingOrder) return sortingOrder < o.sortingOrder;
    if (canvasIndex != o.canvasIndex) return canvasIndex < o.canvasIndex;
    return path < o.path;
  }
};

// Sibling indices from the root down, the root itself counting as 0: index 2 under the root's
// child 0 gives {0, 0, 2}. The walk collects them bottom up, hence the reverse.
std::vector<int> PathOf(const Transform& t) {
  std::vector<int> path;
  for (const Transform* x = &t; x != nullptr; x = x->parent()) path.push_back(x->parent() != nullptr ? x->GetSiblingIndex() : 0);
  std::reverse(path.begin(), path.end());
  return path;
}

bool Holds(const std::vector<Ref<GameObject>>& list, const GameObject* go) {
  return std::any_of(list.begin(), list.end(), [go](const Ref<GameObject>& r) { return r.get() == go; });
}

// The hovered chain is the entered object and its parents. Objects of the old chain that are not in the new one
// get their exit (also when the entered object itself was destroyed), then new ones their enter; the shared
// part keeps its hover.
void HandleEnterExit(PointerState& s, GameObject* newEnter) {
  // A destroyed object reads as null, just like an empty hit. Two nulls must therefore not return
  // here, or the surviving parents of a destroyed object would miss their exit.
  if (newEnter == s.enter.get() && s.enter) return;
  std::vector<Ref<GameObject>> chain;
  for (GameObject* g = newEnter; g != nullptr; g = ParentObject(g)) chain.emplace_back(g);
  // Moving from an icon to a label inside the same button exits the icon and enters the label; the
  // button is in both chains and hears nothing.
  auto old = std::move(s.hovered);
  s.hovered.clear();
  for (auto& ref : old) {
    GameObject* g = ref.get();
    if (g != nullptr && !Holds(chain, g))
      ExecuteOn<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(s.Sync()); });
  }
  // Set between the two loops, so exit handlers still see the old pointerEnter and enter handlers
  // see the new one.
  s.enter = newEnter;
  for (auto& ref : chain) {
    // Read again from the weak reference, because an exit or enter handler may have destroyed the
    // object.
    GameObject* g = ref.get();
    if (g == nullptr) continue;
    if (!Holds(old, g)) ExecuteOn<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(s.Sync()); });
    s.hovered.push_back(ref);
  }
}

void UpdatePosition(PointerState& s, Vector2 position) {
  // Needs the old position, so it comes before the assignment below.
  s.data.delta = position - s.data.position;
  s.data.position = position;
  RaycastResult hit = EventSystem::Raycast(position);
  // Set before the hover update because Sync fills the event's current hit from it.
  s.currentHit = hit.gameObject;
  s.data.pointerCurrentRaycast = hit;
  HandleEnterExit(s, hit.gameObject);
}

void ProcessDown(PointerState& s, Vector2 position) {
  UpdatePosition(s, position);
  // A press is not a movement, so the step to its position is dropped after the hover update.
  s.data.delta = {};
  s.data.pressPosition = position;
  s.data.eligibleForClick = true;
  s.data.used = false;
  s.pressHit = s.currentHit;
  s.data.pointerPressRaycast = s.data.pointerCurrentRaycast;
  s.dragging = false;
  s.dragIgnored = false;
  s.drag = nullptr;
  GameObject* hit = s.currentHit.get();
  s.Sync();
  GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(s.Sync()); });
  // When nothing takes the down event, the click receiver becomes the pressed object, so a
  // component that handles only clicks can still be clicked.
  if (pressed == nullptr) pressed = GetEventHandler<IPointerClickHandler>(hit);
  float now = Time::realtimeSinceStartup();
  if (pressed != nullptr && pressed == s.press.get() && now - s.data.clickTime < 0.3f)
    ++s.data.clickCount;
  else
    s.data.clickCount = 1;
  s.data.clickTime = now;
  s.press = pressed;
  s.rawPress = hit;
  s.pressed = true;
}

void ProcessDrag(PointerState& s) {
  if (!s.pressed || s.dragIgnored) return;
  if (!s.dragging) {
    // Measured from the press, not from the last move. With a threshold of 10 and a press at (100,
    // 100), (106, 107) is about 9.2 away and waits, while (106, 108) is exactly 10 and starts the
    // drag.
    if ((s.data.position - s.data.pressPosition).magnitude() < static_cast<float>(State().dragThreshold)) return;
    // Searched from the object first pressed, since the pointer may have left it by now.
    GameObject* target = GetEventHandler<IBeginDragHandler>(s.rawPress.get());
    if (target == nullptr) {
      s.dragIgnored = true;
      return;
    }
    // A drag takes the press over: the pressed object is released and gets no click.
    if (s.press && s.press.get() != target) {
      ExecuteOn<IPointerUpHandler>(s.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(s.Sync()); });
      s.press = nullptr;
    }
    // Matters when the pressed object is also the drag target: it keeps its press and gets its up
    // event on release, but no click.
    s.data.eligibleForClick = false;
    s.drag = target;
    s.dragging = true;
    ExecuteOn<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(s.Sync()); });
  }
  // The first drag event follows the begin in the same step. If the object that took the begin has
  // no drag receiver, a parent's gets it.
  ExecuteHierarchy<IDragHandler>(s.drag.get(), [&](IDragHandler& h) { h.OnDrag(s.Sync()); });
}

void ProcessUp(PointerState& s, Vector2 position) {
  UpdatePosition(s, position);
  // A release without a press only updates position and hover.
  if (!s.pressed) return;
  // Delivers the last stretch of movement before the drag ends. It requires a running drag, so a
  // release cannot start one.
  if (s.dragging && (s.data.delta.x != 0 || s.data.delta.y != 0)) ProcessDrag(s);
  GameObject* pressed = s.press.get();
  ExecuteOn<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(s.Sync()); });
  // Looked up after the up handlers, which may have disabled the receiver. Press and release may
  // hit different children of a button, as long as both lead to the same receiver.
  GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(s.currentHit.get());
  if (pressed != nullptr && pressed == clickTarget && s.data.eligibleForClick)
    ExecuteOn<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(s.Sync()); });
  if (s.dragging) {
    // The drop goes to what is under the pointer and the end to the dragged object, in that order,
    // while pointerDrag is still set.
    ExecuteHierarchy<IDropHandler>(s.currentHit.get(), [&](IDropHandler& h) { h.OnDrop(s.Sync()); });
    ExecuteHierarchy<IEndDragHandler>(s.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(s.Sync()); });
  }
  s.pressed = false;
  s.dragging = false;
  s.dragIgnored = false;
  s.data.eligibleForClick = false;
  s.press = nullptr;
  s.rawPress = nullptr;
  s.drag = nullptr;
  // Clears the raw press and drag pointers left in the event data by the last delivery.
  s.Sync();
}

}  // namespace

void EventSystem::OnEnable() {
  // The first system enabled stays current; enabling another does not replace it.
  if (!State().current) State().current = this;
}

void EventSystem::OnDisable() {
  if (State().current.get() == this) State().current = nullptr;
}

EventSystem* EventSystem::current() { return State().current.get(); }

void EventSystem::SetSelectedGameObject(GameObject* go) { selected_ = go; }

// Looks at pointer 0 only, and reports the hit found by its last processed action; false before
// its first.
bool EventSystem::IsPointerOverGameObject() const {
  auto& pointers = State().pointers;
  auto it = pointers.find(0);
  return it != pointers.end() && static_cast<bool>(it->second.currentHit);
}

int EventSystem::pixelDragThreshold() { return State().dragThreshold; }
// Negative values become 0, which lets the first move after a press start a drag.
void EventSystem::SetPixelDragThreshold(int pixels) { State().dragThreshold = std::max(0, pixels); }

void EventSystem::QueuePointer(PointerAction action, Vector2 position, int pointerId) {
  State().queue.push_back({action, position, pointerId});
}

void EventSystem::ProcessQueued() {
  // Runs before the empty-queue return, so canvases follow the screen size without any input too.
  for (Canvas* c : Canvas::all()) c->FitToScreen();
  auto& state = State();
  if (state.queue.empty()) return;
  // Taken out first, so actions queued by a handler wait for the next call and do not disturb the
  // loop.
  auto queue = std::move(state.queue);
  state.queue.clear();
  for (const auto& q : queue) {
    auto [it, inserted] = state.pointers.try_emplace(q.pointerId);
    PointerState& s = it->second;
    if (inserted) {
      s.data.pointerId = q.pointerId;
      // A new pointer starts where it first appears, which makes its first delta zero.
      s.data.position = q.position;
    }
    switch (q.action) {
      case PointerAction::Down:
        // A second down without an up first releases the old press at the last known position, so
        // presses never overlap.
        if (s.pressed) ProcessUp(s, s.data.position);
        ProcessDown(s, q.position);
        break;
      case PointerAction::Move:
        UpdatePosition(s, q.position);
        ProcessDrag(s);
        break;
      case PointerAction::Up:
        ProcessUp(s, q.position);
        break;
    }
  }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
  const auto& canvases = Canvas::all();
  std::vector<std::pair<HitKey, RaycastResult>> hits;
  for (Graphic* g : Graphic::all()) {
    if (!g->isActiveAndEnabled() || !g->raycastTarget()) continue;
    RectTransform* rt = g->rectTransform();
    Canvas* canvas = g->canvas();
    if (rt == nullptr || canvas == nullptr || !canvas->isActiveAndEnabled()) continue;
    Canvas* root = canvas->rootCanvas();
    // A disabled raycaster on the root canvas turns off hits for the whole tree; a root without
    // one still takes them.
    if (auto* raycaster = root->GetComponent<GraphicRaycaster>(); raycaster != nullptr && !raycaster->enabled()) continue;
    if (!rt->ContainsScreenPoint(screenPoint)) continue;
    if (!CanvasGroup::AllowsRaycasts(g->gameObject())) continue;
    // The order comes from the canvas that decides sorting, while the index below comes from the
    // root, so an overriding nested canvas can rise above other roots.
    int order = canvas->sortingCanvas()->sortingOrder();
    auto found = std::find(canvases.begin(), canvases.end(), root);
    int index = static_cast<int>(found - canvases.begin());
    hits.push_back({HitKey{order, index, PathOf(g->transform())}, RaycastResult{&g->gameObject(), order}});
  }
  // The operands are swapped to sort topmost first; Raycast relies on this when it takes the
  // front.
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
  std::vector<RaycastResult> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.second);
  return out;
}

RaycastResult EventSystem::Raycast(Vector2 screenPoint) {
  auto all = RaycastAll(screenPoint);
  return all.empty() ? RaycastResult{} : all.front();
}

// Sends down, up and click without checking what covers the target or whether canvas groups block
// pointers. The local state leaves the press and hover of real pointers untouched.
void EventSystem::ClickDirect(GameObject& target) {
  if (!target.IsAlive() || !target.activeInHierarchy()) return;
  PointerState s;
  s.data.pointerId = -1;
  // Events report the centre of the rectangle; a target without a RectTransform keeps the default
  // position.
  if (auto* rt = dynamic_cast<RectTransform*>(&target.transform())) s.data.position = rt->LocalPointToScreenPoint(rt->rect().center());
  s.data.pressPosition = s.data.position;
  s.data.eligibleForClick = true;
  s.data.clickCount = 1;
  s.currentHit = &target;
  s.pressHit = &target;
  s.Sync();
  GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(&target, [&](IPointerDownHandler& h) { h.OnPointerDown(s.Sync()); });
  if (pressed == nullptr) pressed = GetEventHandler<IPointerClickHandler>(&target);
  s.press = pressed;
  s.rawPress = &target;
  ExecuteOn<IPointerUpHandler>(s.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(s.Sync()); });
  GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(&target);
  // The press is read back through its weak reference, so no click follows if a handler destroyed
  // the object.
  if (s.press && s.press.get() == clickTarget)
    ExecuteOn<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(s.Sync()); });
}

// Null for an id that has had no action. The result points into the live state, so later actions
// change it.
const PointerEventData* EventSystem::pointer(int pointerId) {
  auto& pointers = State().pointers;
  auto it = pointers.find(pointerId);
  if (it == pointers.end()) return nullptr;
  return &it->second.Sync();
}

}  // namespace engine
