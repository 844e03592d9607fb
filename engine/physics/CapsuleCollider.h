#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule: a segment along one local axis (`direction` 0 = x, 1 = y, 2 = z) of total `height` (end cap to
// end cap) with round ends of `radius`. A height below twice the radius is a sphere.
class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
  }
  float height() const { return height_; }
  void SetHeight(float height) {
    height_ = height;
    ShapeChanged();
  }
  int direction() const { return direction_; }
  void SetDirection(int axis) {
    direction_ = axis < 0 || axis > 2 ? 1 : axis;
    ShapeChanged();
  }

  // The capsule's inner segment and radius in world space.
  void WorldSegment(Vector3& a, Vector3& b, float& radius) const;

  Bounds bounds() const override;
  Vector3 ClosestPoint(Vector3 position) const override;
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
