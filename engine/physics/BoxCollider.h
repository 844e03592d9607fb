#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (local units) around `center`, turned and scaled with its object.
class BoxCollider : public Collider {
 public:
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
  }

  // Half sizes in world units along the box's own (world-space) axes.
  Vector3 worldHalfSize() const;

  Bounds bounds() const override;
  Vector3 ClosestPoint(Vector3 position) const override;
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;

 private:
  Vector3 size_ = Vector3::one();
};

}  // namespace engine
