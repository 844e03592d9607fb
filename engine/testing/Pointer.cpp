/*
 * Turns test gestures into EventSystem pointer actions, queued in the order of the calls; Click
 * alone skips the queue. CenterOf supplies a position to aim at.
 */
#include "engine/testing/Pointer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

using Action = EventSystem::PointerAction;

void Pointer::Down(Vector2 position, int pointerId) { EventSystem::QueuePointer(Action::Down, position, pointerId); }
void Pointer::Move(Vector2 position, int pointerId) { EventSystem::QueuePointer(Action::Move, position, pointerId); }
void Pointer::Up(Vector2 position, int pointerId) { EventSystem::QueuePointer(Action::Up, position, pointerId); }

void Pointer::Tap(Vector2 position, int pointerId) {
  Down(position, pointerId);
  Up(position, pointerId);
}

void Pointer::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
  Down(from, pointerId);
  // At least one Move is sent. With 4 steps the moves fall at 0.25, 0.5, 0.75 and 1, so the last
  // is already at `to` before Up.
  if (steps < 1) steps = 1;
  for (int i = 1; i <= steps; ++i) Move(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), pointerId);
  Up(to, pointerId);
}

void Pointer::Click(GameObject& target) { EventSystem::ClickDirect(target); }

Vector2 Pointer::CenterOf(const GameObject& target) {
  auto* rt = dynamic_cast<RectTransform*>(&target.transform());
  // Without a RectTransform there is no rectangle, so the x and y of the position are used
  // unconverted.
  if (rt == nullptr) {
    Vector3 p = target.transform().position();
    return {p.x, p.y};
  }
  return rt->LocalPointToScreenPoint(rt->rect().center());
}

}  // namespace engine::testing
