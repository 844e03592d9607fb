/*
 * Public query layer over PhysicsWorld. It rejects unusable arguments, resolves the trigger
 * setting against one global switch, and passes a visitor that collects or compares colliders.
 * Candidates arrive in creation order, which gives overlap results their order and lets the
 * raycast settle ties in favour of the older collider.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
bool& HitTriggers() {
  static bool hit = true;
  return hit;
}
// A reset puts the switch back to the value it starts with.
StaticResetHook resetHook{[] { HitTriggers() = true; }};

bool Triggers(QueryTriggerInteraction triggers) {
  if (triggers == QueryTriggerInteraction::UseGlobal) return HitTriggers();
  return triggers == QueryTriggerInteraction::Collide;
}

bool Reports(const Collider& c, std::uint32_t mask, QueryTriggerInteraction triggers) {
  int layer = c.gameObject().layer();
  // The range check comes first because shifting a 32-bit mask by 32 or more, or by a negative
  // count, is undefined.
  if (layer < 0 || layer >= 32 || ((mask >> layer) & 1u) == 0) return false;
  return !c.isTrigger() || Triggers(triggers);
}

}  // namespace

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  // Written as a negated comparison so that NaN is rejected along with negative radii.
  if (!(radius >= 0)) return out;
  PhysicsWorld::OverlapSphere(position, radius, layerMask, Triggers(triggers), [&](Collider& c) {
    out.push_back(&c);
    return true;
  });
  return out;
}

int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                   std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  std::size_t n = 0;
  if (results.empty() || !(radius >= 0)) return 0;
  PhysicsWorld::OverlapSphere(position, radius, layerMask, Triggers(triggers), [&](Collider& c) {
    results[n++] = &c;
    // Returning false ends the walk once the buffer is full. The visitor writes before it checks,
    // so an empty buffer has to be turned away beforehand.
    return n < results.size();
  });
  return static_cast<int>(n);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  Ray r{ray.origin, ray.direction.normalized()};
  // A zero direction stays zero after normalizing and has no line to follow.
  if (r.direction.sqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
  bool found = false;
  RaycastHit best;
  best.distance = maxDistance;
  // Rays cross the board: they look at every collider, not at grid cells.
  PhysicsWorld::ForEachCandidate(Bounds{{0, 0, 0}, {INFINITY, INFINITY, INFINITY}}, [&](Collider& c) {
    RaycastHit h;
    // Each hit shortens the range for later colliders. The first hit may lie exactly at
    // maxDistance; after that only a strictly nearer one replaces it, so of two hits at 10 the
    // older stays.
    if (Reports(c, layerMask, triggers) && c.Raycast(r, h, best.distance) && (!found || h.distance < best.distance)) {
      best = h;
      found = true;
    }
    return true;
  });
  // On a miss the caller's hit is left unchanged.
  if (found) hit = best;
  return found;
}

bool Physics::queriesHitTriggers() { return HitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { HitTriggers() = hit; }
void Physics::SyncTransforms() { PhysicsWorld::Rebuild(); }
int Physics::colliderCount() { return PhysicsWorld::count(); }

Transform* RaycastHit::transform() const { return collider != nullptr ? &collider->transform() : nullptr; }

}  // namespace engine
