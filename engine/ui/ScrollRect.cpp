/*
 * Moves a content rectangle within a viewport, measuring both in the viewport's local space.
 * Dragging turns pointer movement into a delta, corrects it at the edges according to the movement
 * type and records a velocity. Once the drag ends, LateUpdate takes over: it brings content that
 * is out of bounds back, or else lets the recorded velocity carry it on and fade. Drags, inertia
 * and the normalised position setters all go through MoveContent, which raises the change event.
 */
#include "engine/ui/ScrollRect.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// The content's rectangle in the viewport's local space.
Rect ContentInView(const RectTransform& content, const RectTransform& view) {
  std::array<Vector3, 4> c;
  content.GetWorldCorners(c);
  Vector3 a = view.InverseTransformPoint(c[0]);
  Vector3 b = view.InverseTransformPoint(c[2]);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Returns the shift that puts one axis right. Content at least as large as the view must cover it:
// 10 to 1010 over a view of 0 to 400 gives -10. Smaller content must stay inside: -30 to 70 gives
// 30.
float AxisCorrection(float min, float max, float viewMin, float viewMax) {
  if (max - min >= viewMax - viewMin) {
    if (min > viewMin) return viewMin - min;
    if (max < viewMax) return viewMax - max;
  } else {
    if (min < viewMin) return viewMin - min;
    if (max > viewMax) return viewMax - max;
  }
  return 0;
}
}  // namespace

RectTransform* ScrollRect::content() const { return content_.get(); }
void ScrollRect::SetContent(RectTransform* content) { content_ = content; }
RectTransform* ScrollRect::viewport() const {
  if (viewport_) return viewport_.get();
  return dynamic_cast<RectTransform*>(&transform());
}
void ScrollRect::SetViewport(RectTransform* viewport) { viewport_ = viewport; }

Vector2 ScrollRect::normalizedPosition() const {
  RectTransform* view = viewport();
  if (!content_ || view == nullptr) return {};
  Rect v = view->rect();
  Rect c = ContentInView(*content_, *view);
  auto axis = [](float cMin, float cSize, float vMin, float vSize) {
    float hidden = cSize - vSize;
    if (hidden <= 0) return 0.0f;
    // Content 1000 wide in a view of 400 hides 600; with its left edge 150 beyond the view's, the
    // result is 0.25. Content dragged past an edge gives values below 0 or above 1.
    return (vMin - cMin) / hidden;
  };
  return {axis(c.x, c.width, v.x, v.width), axis(c.y, c.height, v.y, v.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  RectTransform* view = viewport();
  if (!content_ || view == nullptr) return;
  Rect v = view->rect();
  Rect c = ContentInView(*content_, *view);
  Vector2 delta{};
  // Inverse of normalizedPosition: 0.25 with 600 hidden puts the content's left edge 150 left of
  // the view's. The value is not clamped, and an axis on which the content fits is left alone.
  if (c.width > v.width) delta.x = (v.x - p.x * (c.width - v.width)) - c.x;
  if (c.height > v.height) delta.y = (v.y - p.y * (c.height - v.height)) - c.y;
  MoveContent(delta);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  // Passing the other axis its current value leaves it where it is.
  SetNormalizedPosition({value, normalizedPosition().y});
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
  SetNormalizedPosition({normalizedPosition().x, value});
}

// Judges the content as if it had already moved by delta. The result is the shift to add to bring
// it back, and an axis with scrolling switched off gives zero.
Vector2 ScrollRect::OutOfBounds(Vector2 delta) const {
  RectTransform* view = viewport();
  if (!content_ || view == nullptr) return {};
  Rect v = view->rect();
  Rect c = ContentInView(*content_, *view);
  Vector2 out{};
  if (horizontal_) out.x = AxisCorrection(c.x + delta.x, c.x + c.width + delta.x, v.x, v.x + v.width);
  if (vertical_) out.y = AxisCorrection(c.y + delta.y, c.y + c.height + delta.y, v.y, v.y + v.height);
  return out;
}

void ScrollRect::MoveContent(Vector2 delta) {
  RectTransform* view = viewport();
  if (!content_ || view == nullptr || (delta.x == 0 && delta.y == 0)) return;
  // Subtracting the transformed origin cancels the viewport's position and leaves its rotation and
  // scale applied to the delta.
  Vector3 worldDelta = view->TransformPoint({delta.x, delta.y, 0}) - view->TransformPoint({0, 0, 0});
  content_->SetPosition(content_->position() + worldDelta);
  // Raised after the move, so that listeners reading the content's position see the new one.
  onValueChanged_.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  RectTransform* view = viewport();
  // From the press: the content follows the pointer from where it went down, threshold included.
  if (view == nullptr || !view->ScreenPointToLocalPoint(eventData.pressPosition, lastPointer_)) return;
  dragging_ = true;
  velocity_ = {};
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  RectTransform* view = viewport();
  Vector2 local;
  if (!dragging_ || view == nullptr || !view->ScreenPointToLocalPoint(eventData.position, local)) return;
  Vector2 delta = local - lastPointer_;
  lastPointer_ = local;
  if (!horizontal_) delta.x = 0;
  if (!vertical_) delta.y = 0;
  if (movementType_ == MovementType::Clamped) {
    // A delta of 30 with the content already at its edge is met by a correction of -30, so nothing
    // moves.
    delta += OutOfBounds(delta);
  } else if (movementType_ == MovementType::Elastic) {
    // Beyond the edge the content follows at half the pointer's pace.
    Vector2 out = OutOfBounds(delta);
    delta.x += out.x * 0.5f;
    delta.y += out.y * 0.5f;
  }
  float dt = Time::unscaledDeltaTime();
  // Taken from the corrected delta, so a drag held at a clamped edge leaves no speed behind. The
  // check on dt avoids dividing by zero.
  if (dt > 0) velocity_ = delta / dt;
  MoveContent(delta);
}

// The velocity is left as it is, for LateUpdate to continue with.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  if (dragging_ || !content_) return;
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = OutOfBounds({});
  bool outside = offset.x != 0 || offset.y != 0;
  // Inertia below moves without a bounds check, so the content can pass the edge and is put back
  // here on the next update.
  if (outside && movementType_ == MovementType::Clamped) {
    velocity_ = {};
    MoveContent(offset);
    return;
  }
  if (outside && movementType_ == MovementType::Elastic) {
    velocity_ = {};
    // Covers a share of the remaining distance: 0.02 s with elasticity 0.1 closes a fifth of it.
    // The cap at 1 prevents overshooting, and an elasticity of zero snaps at once.
    float t = elasticity_ > 0 ? std::min(1.0f, dt / elasticity_) : 1.0f;
    Vector2 step = offset * t;
    // Shrinking steps would approach the edge without reaching it, so the last half unit is taken
    // in one go.
    if (offset.sqrMagnitude() < 0.25f) step = offset;
    MoveContent(step);
    return;
  }
  if (inertia_ && velocity_.sqrMagnitude() > 1.0f && dt > 0) {
    MoveContent(velocity_ * dt);
    // The power makes the decay independent of frame rate: at 0.135, 13.5% of the speed is left
    // after one second, however many updates that took.
    velocity_ = velocity_ * std::pow(decelerationRate_, dt);
  } else {
    velocity_ = {};
  }
}

}  // namespace engine
