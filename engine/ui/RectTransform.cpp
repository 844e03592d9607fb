/*
 * Places rectangles relative to their parent rectangles. The local position is what is stored; the
 * anchored position and the offsets are worked out from it, the anchors, the pivot and the
 * parent's size on request. A change to anchors, pivot, size delta or parent therefore records the
 * anchored positions of the subtree, applies the change, drops the kept sizes and writes the
 * positions back. Sizes are computed on demand, parent before child, and dropping them also marks
 * the layout groups concerned. The last methods map points between screen, world and local space.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {
// Lists parents before their children. The walk stops at a child that is a plain Transform, so
// rectangles beneath one are not collected.
void CollectRects(RectTransform& rt, std::vector<std::pair<RectTransform*, Vector2>>& out) {
  out.emplace_back(&rt, rt.anchoredPosition());
  for (Transform* child : rt.children())
    if (child->isRect()) CollectRects(*static_cast<RectTransform*>(child), out);
}
}  // namespace

template <class F>
void RectTransform::KeepingAnchoredPositions(F&& change) {
  std::vector<std::pair<RectTransform*, Vector2>> kept;
  // Must run before the change: an anchored position is derived from the old anchors, pivots and
  // parent sizes, which are gone afterwards.
  CollectRects(*this, kept);
  change();
  // Has to sit between the change and the write-back, because SetAnchoredPosition reads the
  // parent's size and would otherwise use the outdated one.
  InvalidateSize();
  // Parents first: a child's anchor reference depends only on its parent's size and pivot.
  for (auto& [rt, anchored] : kept) rt->SetAnchoredPosition(anchored);
}

void RectTransform::TakeOver(Transform& old) { Transform::TakeOver(old); }

void RectTransform::OnParentLinked() {
  // The kept size was computed from the previous parent's size.
  InvalidateSize();
  if (RectTransform* p = parentRect()) p->MarkLayoutDirty();
}

void RectTransform::OnActiveSelfChanged() {
  if (RectTransform* p = parentRect()) p->MarkLayoutDirty();
}

void RectTransform::MarkLayoutDirty() {
  if (layout_ != nullptr) layout_->MarkDirty();
}

// A kept size is only ever computed from a kept parent size, so where a size is not kept, none below it is.
void RectTransform::InvalidateSize() {
  MarkLayoutDirty();
  if (RectTransform* p = parentRect()) p->MarkLayoutDirty();
  if (!sizeValid_) return;
  sizeValid_ = false;
  for (Transform* child : children())
    if (child->isRect()) static_cast<RectTransform*>(child)->InvalidateSize();
}

// Without a parent rectangle the anchor reference is zero, so the position collected for a root is
// its plain local position: a root built at (10, 5) ends up (10, 5) away from its reference point
// in the new parent.
void RectTransform::ReattachKeepingPlacement(Transform* parent) {
  // As built (a template's root is built with no parent), anchored to the new parent's rectangle.
  KeepingAnchoredPositions([&] { LinkParent(parent); });
}

Vector2 RectTransform::size() const {
  if (sizeValid_) return size_;
  RectTransform* p = parentRect();
  Vector2 span = anchorMax_ - anchorMin_;
  if (p == nullptr) {
    // With no parent rectangle there is nothing for the anchors to span, so they are ignored.
    size_ = sizeDelta_;
  } else {
    // The recursion fills the parent's kept size first, which upholds the rule InvalidateSize
    // relies on to stop early. Example: parent width 800, anchors 0.25 to 0.75 and size delta 20
    // give 800 * 0.5 + 20 = 420.
    Vector2 ps = p->size();
    size_ = {ps.x * span.x + sizeDelta_.x, ps.y * span.y + sizeDelta_.y};
  }
  sizeValid_ = true;
  return size_;
}

// The pivot is the local origin, so a width of 100 with pivot 0.25 runs from x = -25 to 75.
Rect RectTransform::rect() const {
  Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (p == nullptr) return {};
  Rect pr = p->rect();
  // The pivot picks a point between the two anchors. With anchors 0 to 1 and pivot 0.25 the
  // fraction is 0.25; in a parent 800 wide with a centred pivot (x from -400) the reference is
  // -400 + 200 = -200.
  Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
            anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector2 RectTransform::anchoredPosition() const {
  Vector3 lp = localPosition();
  Vector2 ref = AnchorReference();
  return {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Vector2 ref = AnchorReference();
  Vector3 lp = localPosition();
  SetLocalPosition({ref.x + v.x, ref.y + v.y, lp.z});
}

Vector3 RectTransform::anchoredPosition3D() const {
  Vector2 a = anchoredPosition();
  return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
  Vector2 ref = AnchorReference();
  SetLocalPosition({ref.x + v.x, ref.y + v.y, v.z});
}

void RectTransform::SetAnchorMin(Vector2 v) {
  if (v == anchorMin_) return;
  KeepingAnchoredPositions([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
  if (v == anchorMax_) return;
  KeepingAnchoredPositions([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  // Unchanged anchors move nothing: layouts set them every frame.
  if (min == anchorMin_ && max == anchorMax_) return;
  KeepingAnchoredPositions([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void RectTransform::SetPivot(Vector2 v) {
  if (v == pivot_) return;
  KeepingAnchoredPositions([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
  if (v == sizeDelta_) return;
  KeepingAnchoredPositions([&] { sizeDelta_ = v; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
  RectTransform* p = parentRect();
  Vector2 ps = p != nullptr ? p->size() : Vector2{};
  Vector2 d = sizeDelta_;
  // Solves size() for the size delta. For a width of 300 in a parent 800 wide with an anchor span
  // of 0.5, the delta is 300 - 400 = -100.
  if (axis == Axis::Horizontal)
    d.x = s - ps.x * (p != nullptr ? anchorMax_.x - anchorMin_.x : 0.0f);
  else
    d.y = s - ps.y * (p != nullptr ? anchorMax_.y - anchorMin_.y : 0.0f);
  SetSizeDelta(d);
}

Vector2 RectTransform::offsetMin() const {
  Vector2 a = anchoredPosition();
  return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}
Vector2 RectTransform::offsetMax() const {
  Vector2 a = anchoredPosition();
  return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}
// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, size delta
// 100 and anchored position 0, raising the offset from -50 to -30 gives size delta 80 and position
// 10, so offsetMax stays at 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  Vector2 d{sizeDelta_.x - offset.x, sizeDelta_.y - offset.y};
  Vector2 a = anchoredPosition();
  Vector2 na{a.x + offset.x * (1 - pivot_.x), a.y + offset.y * (1 - pivot_.y)};
  SetSizeDelta(d);
  SetAnchoredPosition(na);
}
// Mirror of SetOffsetMin: the pivot moves by its own fraction of the offset, which keeps offsetMin
// unchanged.
void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  Vector2 d{sizeDelta_.x + offset.x, sizeDelta_.y + offset.y};
  Vector2 a = anchoredPosition();
  Vector2 na{a.x + offset.x * pivot_.x, a.y + offset.y * pivot_.y};
  SetSizeDelta(d);
  SetAnchoredPosition(na);
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& c) const {
  Rect r = rect();
  c[0] = {r.x, r.y, 0};
  c[1] = {r.x, r.y + r.height, 0};
  c[2] = {r.x + r.width, r.y + r.height, 0};
  c[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& c) const {
  GetLocalCorners(c);
  for (auto& p : c) p = TransformPoint(p);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
  Vector3 s = lossyScale();
  // A zero scale flattens the rectangle, so no inverse mapping exists.
  if (s.x == 0 || s.y == 0) return false;
  Vector3 local = InverseTransformPoint({screenPoint.x, screenPoint.y, position().z});
  localPoint = {local.x, local.y};
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  Vector2 local;
  if (!ScreenPointToLocalPoint(screenPoint, local)) return false;
  return rect().Contains(local);
}

Vector2 RectTransform::LocalPointToScreenPoint(Vector2 localPoint) const {
  Vector3 w = TransformPoint({localPoint.x, localPoint.y, 0});
  return {w.x, w.y};
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector2& local) {
  if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) return false;
  if (cam == nullptr) return rect.ScreenPointToLocalPoint(screenPoint, local);
  Vector3 s = rect.lossyScale();
  if (s.x == 0 || s.y == 0) return false;
  Ray ray = cam->ScreenPointToRay(screenPoint);
  Vector3 normal = rect.forward();
  float along = Vector3::Dot(ray.direction, normal);
  if (std::fabs(along) < 1e-6f) return false;
  // Ray and plane intersection. The normal appears in both dot products, so its sign cancels and
  // the rectangle can be hit from either side.
  float distance = Vector3::Dot(rect.position() - ray.origin, normal) / along;
  if (distance < 0) return false;
  Vector3 p = rect.InverseTransformPoint(ray.GetPoint(distance));
  local = {p.x, p.y};
  return true;
}

}  // namespace engine
