#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` (scaled by the object's largest scale axis) around `center`.
class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
  }
  // The sphere's radius in world units.
  float worldRadius() const;

  Bounds bounds() const override;
  Vector3 ClosestPoint(Vector3 position) const override;
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
