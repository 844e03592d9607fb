/*
 * Holds a number within two limits and mirrors it in the fill rectangle's anchors. Each value
 * change ends in Set(), which clamps, rounds, redraws and notifies. A press or drag gets there
 * through SetFromPointer(), which turns the screen position into a fraction of the rectangle, and
 * SetNormalizedValue(), which maps that fraction onto the limits.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetMinValue(float v) {
  minValue_ = v;
  // Applies the current value again so that it obeys the new limit; listeners hear of it only if
  // the value moves.
  Set(value_, true);
}
void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
}
void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero below.
  if (maxValue_ == minValue_) return 0;
  return Mathf::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

// With limits 10 and 30, 0.25 gives 10 + 20 * 0.25 = 15.
void Slider::SetNormalizedValue(float v) { SetValue(minValue_ + (maxValue_ - minValue_) * Mathf::Clamp01(v)); }

RectTransform* Slider::fillRect() const { return fillRect_.get(); }
void Slider::SetFillRect(RectTransform* r) {
  fillRect_ = r;
  UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
  // The limits may be in reverse order, and std::clamp needs lo <= hi.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  float clamped = std::clamp(v, lo, hi);
  if (wholeNumbers_) clamped = std::round(clamped);
  if (clamped == value_) {
    // The fill can change though the value does not: 5 is half of 0..10 but a quarter of 0..20.
    UpdateVisuals();
    return;
  }
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged_.Invoke(value_);
}

void Slider::UpdateVisuals() {
  if (!fillRect_) return;
  float n = normalizedValue();
  switch (direction_) {
    case Direction::LeftToRight: fillRect_->SetAnchors({0, 0}, {n, 1}); break;
    // The fill grows from the right edge: n = 0.25 spans 0.75 to 1.
    case Direction::RightToLeft: fillRect_->SetAnchors({1 - n, 0}, {1, 1}); break;
    case Direction::BottomToTop: fillRect_->SetAnchors({0, 0}, {1, n}); break;
    case Direction::TopToBottom: fillRect_->SetAnchors({0, 1 - n}, {1, 1}); break;
  }
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  if (rt == nullptr) return;
  Vector2 local;
  if (!rt->ScreenPointToLocalPoint(eventData.position, local)) return;
  Rect r = rt->rect();
  float t = 0;
  switch (direction_) {
    // Measured from the rectangle's own edge: r.x = -50, width 200 and local.x = 0 give 50 / 200 =
    // 0.25.
    case Direction::LeftToRight: t = r.width > 0 ? (local.x - r.x) / r.width : 0; break;
    case Direction::RightToLeft: t = r.width > 0 ? 1 - (local.x - r.x) / r.width : 0; break;
    case Direction::BottomToTop: t = r.height > 0 ? (local.y - r.y) / r.height : 0; break;
    case Direction::TopToBottom: t = r.height > 0 ? 1 - (local.y - r.y) / r.height : 0; break;
  }
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (IsActiveAndInteractable()) SetFromPointer(eventData);
}

void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& eventData) {
  if (IsActiveAndInteractable()) SetFromPointer(eventData);
}

}  // namespace engine
