/*
 * Finds actors around the owner by sphere overlaps on a layer mask, then drops colliders without
 * an ActorController and actors whose final health is 0 or less. Init picks the masks and the
 * owner, and has to run first. The two enemy searches keep the nearest candidate and store it on
 * the owner, MoveTarget for the board and Target for attack range, while the list query leaves the
 * owner unchanged.
 */
#include "combat/Actor/ActorDetection.h"

#include <limits>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/CombatLayers.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace OrvaneTeam {

namespace {
// Passes a null collider through as null, so callers need one check for both an empty slot and an
// object without a controller.
ActorController* ActorOf(engine::Collider* collider) {
  return collider ? collider->gameObject().GetComponent<ActorController>() : nullptr;
}
}  // namespace

// The masks are relative to the side: for a monster (isPlayer false) allies are the enemy layer
// and enemies the player layer. Before this call there is no owner, and the queries return false
// or an empty list.
void ActorDetection::Init(bool isPlayer, ActorController* controller) {
  _controller = controller;
  const std::uint32_t player = CombatLayers::Mask(CombatLayers::Player());
  const std::uint32_t enemy = CombatLayers::Mask(CombatLayers::Enemy());
  _alliesLayer = isPlayer ? player : enemy;
  _enemyLayer = isPlayer ? enemy : player;
}

bool ActorDetection::FindEnemyInBoard() {
  ActorController* owner = _controller.get();
  if (!owner) return false;
  const engine::Vector3 position = owner->transform().position();
  // The buffer is reused between calls to avoid an allocation and has room for 20 colliders, so no
  // more than that are compared in one search.
  const int count = engine::Physics::OverlapSphereNonAlloc(position, kBoardRadius, _enemyBuffer, _enemyLayer);
  ActorController* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < count; ++i) {
    ActorController* actor = ActorOf(_enemyBuffer[static_cast<std::size_t>(i)]);
    // Emptied as it is read, so the buffer keeps no pointer to a collider that may be destroyed
    // before the next search.
    _enemyBuffer[static_cast<std::size_t>(i)] = nullptr;
    if (!actor || actor->FinalStats().health <= 0) continue;
    const float distance = engine::Vector3::Distance(position, actor->transform().position());
    // The strict comparison keeps the earlier of two equals: for distances 4, 3, 3 the second
    // actor wins and the third does not replace it.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = actor;
    }
  }
  // Assigned even when nothing was found, so a target from an earlier search does not linger.
  owner->MoveTarget = best;
  return best != nullptr;
}

bool ActorDetection::CheckEnemyInRangeAttack(float attackRange) {
  ActorController* owner = _controller.get();
  if (!owner) return false;
  // Has to come before the query, because the assignment at the end would replace the target the
  // taunt set.
  if (owner->IsTaunted()) return true;
  const engine::Vector3 position = owner->transform().position();
  ActorController* nearest = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (engine::Collider* collider : engine::Physics::OverlapSphere(position, attackRange, _enemyLayer)) {
    // An enemy still playing its death clip is not in the way of a living one behind it.
    ActorController* actor = ActorOf(collider);
    if (!actor || actor->FinalStats().health <= 0) continue;
    const float distance = engine::Vector3::Distance(position, actor->transform().position());
    if (distance < bestDistance) {
      bestDistance = distance;
      nearest = actor;
    }
  }
  owner->Target = nearest;
  return nearest != nullptr;
}

std::vector<ActorController*> ActorDetection::GetListActorInRange(float distance, bool sameLayer) {
  std::vector<ActorController*> result;
  ActorController* owner = _controller.get();
  if (!owner) return result;
  for (engine::Collider* collider : engine::Physics::OverlapSphere(owner->transform().position(), distance,
                                                                   sameLayer ? _alliesLayer : _enemyLayer)) {
    ActorController* actor = ActorOf(collider);
    if (actor && actor->FinalStats().health > 0) result.push_back(actor);
  }
  return result;
}

}  // namespace OrvaneTeam
