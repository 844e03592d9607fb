#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/render/Ray.h"

namespace engine {

struct RaycastHit;

// A shape on a game object for overlap queries, raycasts and triggers (no rigid-body dynamics). The shape
// follows its object's transform: `center` is in the object's local space, sizes are scaled by the object's
// lossy scale. A collider takes part while its object is active and the collider is enabled; a disabled or
// inactive collider is never reported, and its trigger contacts end (with exits) at the next fixed step.
// The collider's layer is its object's layer, read at query time.
//
// Colliders are ordered by creation: every query lists its results in the order the colliders were created.
class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 localCenter) {
    center_ = localCenter;
    ShapeChanged();
  }

  // The world-space box around the shape.
  virtual Bounds bounds() const = 0;
  // The point of the shape nearest to `position` (world space); `position` itself when it is inside.
  virtual Vector3 ClosestPoint(Vector3 position) const = 0;
  // Whether the ray meets the shape within maxDistance; fills the hit (collider, point, distance, normal).
  virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;

  // Creation order: lower is older. Stable for the collider's life.
  std::uint64_t creationOrder() const { return order_; }
  // True while the collider takes part in queries (object active and collider enabled).
  bool participating() const { return isActiveAndEnabled(); }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Size setters call this so the grid sees the new extent.
  void ShapeChanged();
  // World-space centre of the shape.
  Vector3 worldCenter() const;
  // Largest absolute axis of the object's lossy scale (for radii).
  float maxScale() const;

 private:
  bool isTrigger_ = false;
  Vector3 center_;
  std::uint64_t order_;
};

}  // namespace engine
