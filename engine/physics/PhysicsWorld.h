#pragma once
// Internal to the engine: the registry of taking-part colliders, the ground-plane grid and the trigger
// contacts. Game code uses Physics.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

class Collider;

class PhysicsWorld {
 public:
  static std::uint64_t NextOrder();
  static void Add(Collider& collider);
  static void Remove(Collider& collider);
  static void MarkDirty();
  static void Rebuild();
  static int count();

  // Calls `visit` for every taking-part collider whose grid cells meet `box`, once each, in creation order.
  // `visit` returns false to stop.
  static void ForEachCandidate(const Bounds& box, const std::function<bool(Collider&)>& visit);
  // Every taking-part collider on a layer of `mask` (triggers only when `triggers`) whose shape meets the
  // sphere, in creation order, as the colliders stood at the last rebuild (spheres) or now (other shapes).
  // `visit` returns false to stop.
  static void OverlapSphere(Vector3 center, float radius, std::uint32_t mask, bool triggers,
                            const std::function<bool(Collider&)>& visit);
  // Whether two colliders' shapes meet.
  static bool Intersects(const Collider& a, const Collider& b);
  // Whether a collider's shape meets a sphere.
  static bool IntersectsSphere(const Collider& c, Vector3 center, float radius);

  // Compares this step's trigger contacts with the last step's and calls enter and exit.
  static void UpdateTriggers();
};

}  // namespace engine
