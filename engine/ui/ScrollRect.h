#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// Scrolls a content rectangle inside a viewport by dragging. The normalised position is 0 at the left and
// bottom edges of the content and 1 at the right and top edges (per axis; 0 when the content fits).
class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
  using ScrollRectEvent = UIEvent<Vector2>;

  void LateUpdate() override;
  // A disabled scroll view drops the drag it was following (a later drag event does not resume it).
  void OnDisable() override {
    dragging_ = false;
    velocity_ = {};
  }

  RectTransform* content() const;
  void SetContent(RectTransform* content);
  // The viewport, or this object's own rectangle when none is set.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport);
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool v) { horizontal_ = v; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool v) { vertical_ = v; }
  MovementType movementType() const { return movementType_; }
  void SetMovementType(MovementType t) { movementType_ = t; }
  // Seconds the content takes to spring back inside the viewport (Elastic).
  float elasticity() const { return elasticity_; }
  void SetElasticity(float e) { elasticity_ = e; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool v) { inertia_ = v; }
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float r) { decelerationRate_ = r; }
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v);
  // Raised with the normalised position whenever the content moves.
  ScrollRectEvent& onValueChanged() { return onValueChanged_; }
  bool dragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 private:
  // How far the content lies outside the bounds it may take (zero when inside), in the content's parent space.
  Vector2 OutOfBounds(Vector2 delta) const;
  void MoveContent(Vector2 delta);
  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true, vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  Vector2 velocity_{};
  bool dragging_ = false;
  Vector2 lastPointer_{};
  ScrollRectEvent onValueChanged_;
};

}  // namespace engine
