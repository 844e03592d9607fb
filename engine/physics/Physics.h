#pragma once
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"

namespace engine {

class Collider;

// Whether a query reports trigger colliders: UseGlobal follows Physics::queriesHitTriggers() (true by default).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Queries against the colliders of the loaded objects. Layer masks are bit masks of layers (LayerMask::GetMask;
// -1 or AllLayers for every layer); a collider is tested on its object's current layer.
//
// Results are always in creation order of the colliders (oldest first), whatever their distance, so equal
// answers come out the same way every run. Inactive objects' and disabled colliders are never reported.
//
// The world keeps colliders in a uniform grid on the ground plane (x, z); a query visits only the cells it
// touches. Inside a fixed step the grid (and where each sphere stands) is taken from the objects at the
// step's first query and again after the agents moved or colliders came, went or changed shape; a collider
// that code teleports during FixedUpdate is seen at its new place from the next rebuild, or at once after
// SyncTransforms(). Capsules and boxes are tested where they are now. Outside the fixed step every query sees
// every object where it is at that moment.
//
// Triggers: at the end of every fixed step (after FixedUpdate, agents and animators) each pair of taking-part
// colliders of which at least one is a trigger and whose shapes meet is compared with the last step. A new
// pair calls OnTriggerEnter on every behaviour of both objects (each is handed the other collider); a pair
// that no longer meets, or whose other side was disabled or deactivated, calls OnTriggerExit on the side (or
// sides) still active. Each happens once per pair per step: exits first, then enters, each in creation order.
// A destroyed collider ends its contacts without exits (there is no collider left to hand over).
class Physics {
 public:
  static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

  // Every collider whose shape meets the sphere, in creation order.
  static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, std::uint32_t layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same query into the caller's buffer, allocating nothing: the first results.size() colliders in creation
  // order are written; returns how many were written (never more than the buffer holds).
  static int OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                   std::uint32_t layerMask = AllLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int OverlapSphereNonAlloc(Vector3 position, float radius, Collider** results, int capacity,
                                   std::uint32_t layerMask = AllLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    if (results == nullptr || capacity <= 0) return 0;
    return OverlapSphereNonAlloc(position, radius, std::span<Collider*>(results, static_cast<std::size_t>(capacity)),
                                 layerMask, triggers);
  }
  // The nearest collider the ray meets within maxDistance (on equal distances the older collider).
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                      std::uint32_t layerMask = AllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // Rebuilds the grid from the objects' current positions now.
  static void SyncTransforms();
  // Colliders taking part now, in creation order (tests and tools).
  static int colliderCount();
};

}  // namespace engine
