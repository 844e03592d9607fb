#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Position, rotation and scale relative to the parent, and the object hierarchy. Child order is the sibling
// order (drawing order for UI).
class Transform : public Component {
 public:
  ~Transform() override;

  Transform* parent() const { return parent_; }
  // True for a RectTransform.
  bool isRect() const { return isRect_; }
  // Moves this object under `parent` (nullptr: to the root of its scene). With worldPositionStays the world
  // pose is kept, otherwise the local pose is.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path "a/b/c".
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  void DetachChildren();

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; OnPoseChanged(); }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) { localRotation_ = q; OnPoseChanged(); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; OnPoseChanged(); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 p, Quaternion q) { SetPosition(p); SetRotation(q); }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return rotation().Inverse() * world; }
  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  void Rotate(Vector3 euler) { SetLocalRotation(localRotation_ * Quaternion::Euler(euler)); }
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

 protected:
  // Called after any change of the local pose; RectTransform keeps its layout in step.
  virtual void OnPoseChanged() {}
  // Takes over the hierarchy and pose of the transform it replaces (GameObject swaps in a subclass).
  virtual void TakeOver(Transform& old);
  // A parent change that keeps the local placement (worldPositionStays false): the local position here; a
  // rectangle keeps its anchored position instead, and those of the rectangles below it.
  virtual void ReattachKeepingPlacement(Transform* parent) { LinkParent(parent); }
  // Moves this transform under the parent (or to the scene's root) without touching any pose.
  void LinkParent(Transform* parent);
  // What a rectangle's size and its layout group depend on: its parent changed (or the parent's transform was
  // replaced), a child came, went or moved in the sibling order, or the object's own active flag changed.
  virtual void OnParentLinked() {}
  virtual void OnChildrenChanged() {}
  virtual void OnActiveSelfChanged() {}
  // Set by RectTransform, so that finding a parent rectangle needs no cast.
  bool isRect_ = false;

 private:
  friend class GameObject;
  friend class World;
  friend class Templates;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_ = Vector3::one();
};

}  // namespace engine
