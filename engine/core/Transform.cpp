/*
 * Keeps the object hierarchy and stores only local poses; world values are worked out on request
 * by walking up the parents. Relinking goes through LinkParent, which changes the parent's child
 * list and the child's parent pointer together and then tells both parents. Pose setters end in
 * OnPoseChanged, so a subclass can follow.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {
// An axis scaled to zero cannot be inverted, so it yields 0 instead of infinity or NaN.
float SafeDiv(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
}  // namespace

Transform::~Transform() = default;

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf also counts the object itself. A cycle would make root() and the other walks up the
  // parents run forever.
  if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
    Debug::LogError("SetParent: an object cannot become a child of itself or of its own descendant.");
    return;
  }
  // The world pose is read before relinking, since the getters go through parent_. For example, a
  // child at world x = 5 with scale 1, moved under an unrotated parent at x = 2 with scale 2, ends
  // with local x = (5 - 2) / 2 = 1.5 and local scale 0.5.
  if (worldPositionStays) {
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    LinkParent(parent);
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    Vector3 parentScale = parent_ != nullptr ? parent_->lossyScale() : Vector3::one();
    localScale_ = {SafeDiv(worldScale.x, parentScale.x), SafeDiv(worldScale.y, parentScale.y),
                   SafeDiv(worldScale.z, parentScale.z)};
  } else {
    ReattachKeepingPlacement(parent);
  }
  OnPoseChanged();
  // Comes last, because it may run enable and disable callbacks, which should see the final parent
  // and pose.
  World::Get().OnParentChanged(gameObject());
}

void Transform::LinkParent(Transform* parent) {
  // Must be read while the object still hangs in its old tree.
  Scene* oldScene = gameObject().scene();
  Transform* old = parent_;
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_ != nullptr) {
    parent_->children_.push_back(this);
  } else if (!gameObject().IsPrototype()) {
    // A child that becomes a root stays in the scene it was in.
    gameObject().scene_ = oldScene != nullptr ? oldScene : World::Get().activeScene();
  }
  if (old != nullptr) old->OnChildrenChanged();
  if (parent_ != nullptr) parent_->OnChildrenChanged();
  OnParentLinked();
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return *t;
}

// At each step the first child with the name is taken and there is no backtracking: with two
// children "a" of which only the second has a "b", "a/b" finds nothing. An empty path gives
// nullptr, and "a/" gives the same as "a".
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->gameObject().name() == step) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (parent_ == nullptr) return 0;
  auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  // The index counts positions after removal: moving a to 1 in [a, b, c] gives [b, a, c]. Values
  // out of range are clamped to the ends.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
  parent_->OnChildrenChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ != nullptr ? parent_->childCount() : 0); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::DetachChildren() {
  // Works on a copy because each SetParent removes the child from children_.
  auto children = children_;
  for (Transform* child : children) child->SetParent(nullptr, true);
}

Vector3 Transform::position() const { return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world) {
  localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
  OnPoseChanged();
}

Quaternion Transform::rotation() const {
  return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
  // World rotation is parent times local, so the parent's inverse has to be applied on the left.
  localRotation_ = parent_ != nullptr ? parent_->rotation().Inverse() * world : world;
  OnPoseChanged();
}

Vector3 Transform::lossyScale() const {
  return parent_ != nullptr ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  return parent_ != nullptr ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, starting at the root: subtract the position, undo the
// rotation, then divide by the scale.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
  Vector3 d = localRotation_.Inverse() * (inParent - localPosition_);
  return {SafeDiv(d.x, localScale_.x), SafeDiv(d.y, localScale_.y), SafeDiv(d.z, localScale_.z)};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  Vector3 dir = worldTarget - position();
  // A target at the object's own position gives no direction, so the rotation is left alone.
  if (dir.sqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::TakeOver(Transform& old) {
  parent_ = old.parent_;
  children_ = std::move(old.children_);
  old.children_.clear();
  localPosition_ = old.localPosition_;
  localRotation_ = old.localRotation_;
  localScale_ = old.localScale_;
  // Swapping the pointer in place keeps the sibling index. The old transform is left without
  // parent or children, so nothing in the tree refers to it afterwards.
  if (parent_ != nullptr) std::replace(parent_->children_.begin(), parent_->children_.end(), &old, this);
  for (Transform* child : children_) child->parent_ = this;
  old.parent_ = nullptr;
  if (parent_ != nullptr) parent_->OnChildrenChanged();
  for (Transform* child : children_) child->OnParentLinked();
  OnParentLinked();
}

}  // namespace engine
