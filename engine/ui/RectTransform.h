#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Camera;
class HorizontalOrVerticalLayoutGroup;

// A rectangle in the parent's rectangle: anchors (fractions of the parent's size), a pivot (fraction of its own
// size), the anchored position (pivot offset from the anchor reference point) and the size delta (size minus
// the anchors' span). Add it with go->AddComponent<RectTransform>(): it takes the plain Transform's place.
// The local position is kept in step: changing anchors, pivot or size keeps every anchored position.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

class RectTransform : public Transform {
 public:
  RectTransform() { isRect_ = true; }

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  // Both anchors at one point (the common case for fixed-size elements).
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  // Offsets of the lower-left and upper-right corners from their anchors.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);

  // The actual size (the anchors' span of the parent plus sizeDelta). Kept until something it depends on
  // changes (anchors, size delta, the parent or the parent's size), so asking costs no walk to the root.
  Vector2 size() const;
  // Sets the size along one axis whatever the anchors (sizeDelta absorbs the anchors' span).
  enum class Axis { Horizontal = 0, Vertical = 1 };
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // The rectangle in local space, relative to the pivot.
  Rect rect() const;

  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(std::array<Vector3, 4>& corners) const;
  void GetLocalCorners(std::array<Vector3, 4>& corners) const;
  // Screen space is world space for the overlay canvases of this engine (pixels, origin at the bottom left).
  bool ContainsScreenPoint(Vector2 screenPoint) const;
  // The screen point in this rectangle's local space (relative to the pivot); false when it cannot be mapped.
  bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
  Vector2 LocalPointToScreenPoint(Vector2 localPoint) const;

  // Tells the layout group on this object, if any, that it must be redone.
  void MarkLayoutDirty();

  // The parent as a rectangle, or nullptr.
  RectTransform* parentRect() const {
    Transform* p = parent();
    return p != nullptr && p->isRect() ? static_cast<RectTransform*>(p) : nullptr;
  }

 protected:
  void TakeOver(Transform& old) override;
  void ReattachKeepingPlacement(Transform* parent) override;
  void OnParentLinked() override;
  void OnChildrenChanged() override { MarkLayoutDirty(); }
  void OnActiveSelfChanged() override;

 private:
  // The point of the parent's local space that the anchored position is measured from.
  Vector2 AnchorReference() const;
  // Applies a change that alters sizes while keeping the anchored position of this rectangle and of every
  // rectangle below it.
  template <class F>
  void KeepingAnchoredPositions(F&& change);
  // Forgets the kept size here and below, and tells the layout groups that read it.
  void InvalidateSize();
  friend class HorizontalOrVerticalLayoutGroup;
  HorizontalOrVerticalLayoutGroup* layout_ = nullptr;  // the layout group on this object, set by the group
  mutable Vector2 size_{};
  mutable bool sizeValid_ = false;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
};

// The platform's static helpers over rectangles.
class RectTransformUtility {
 public:
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    return rect.ContainsScreenPoint(screenPoint);
  }
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& local) {
    return rect.ScreenPointToLocalPoint(screenPoint, local);
  }
  // With a camera (world-space canvases): where the camera's ray through the screen point meets the
  // rectangle's plane, in its local space; false when the ray runs along the plane or meets it behind the
  // camera. Without a camera: as above. A screen point that is not finite cannot be mapped either way.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* cam,
                                                 Vector2& local);
  static Vector2 WorldToScreenPoint(Vector3 world) { return {world.x, world.y}; }
};

}  // namespace engine
