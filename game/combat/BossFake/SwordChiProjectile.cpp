/*
 * Moves a homing wave towards its target on each fixed step and damages opponents in a sphere
 * around it on arrival. Initialize has to come before the first step, because a step without a
 * target destroys the object. FixedUpdate either ends the wave on timeout or target loss, or calls
 * Explode. Both routes set the shared _done flag, so one instance ends only once.
 */
#include "combat/BossFake/SwordChiProjectile.h"

#include <fmt/format.h>

#include "combat/Actor/ActorController.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "foundation/Config/GameData.h"

namespace OrvaneTeam {

void SwordChiProjectile::Initialize(engine::GameObject* user, engine::Transform* aimed, float multiplier, float radius) {
  caster = user;
  target = aimed;
  damageMultiplier = multiplier;
  explosionRadius = radius;
}

void SwordChiProjectile::FixedUpdate() {
  if (_done) return;
  timer -= engine::Time::deltaTime();
  engine::Transform* aimed = target.get();
  if (timer <= 0.0f || !aimed || !aimed->gameObject().activeInHierarchy()) {
    _done = true;
    engine::Object::Destroy(&gameObject());
    return;
  }
  const engine::Vector3 to = aimed->position();
  const engine::Vector3 from = transform().position();
  const engine::Vector3 delta = to - from;
  const float distance = delta.magnitude();
  const float step = speed * engine::Time::deltaTime();
  // Landing exactly on a target within one step avoids overshooting and dividing by a zero
  // distance. At speed 10 and a 0.02 s step the move is 0.2: from 0.25 away the wave stops 0.05
  // short, near enough to burst.
  transform().SetPosition(distance <= step ? to : from + delta * (step / distance));
  if (engine::Vector3::Distance(transform().position(), to) < 0.1f) Explode();
}

void SwordChiProjectile::Explode() {
  if (_done) return;
  _done = true;
  engine::GameObject* user = caster.get();
  ActorController* attacker = user ? user->GetComponent<ActorController>() : nullptr;
  // The burst hits the caster's opponents: a boss (tagged "Enemy") hits the heroes, never its own side.
  const std::string opponents =
      user && user->tag() == GameData::PlayerTag ? std::string(GameData::EnemyTag) : std::string(GameData::PlayerTag);
  if (attacker) {
    // Attack is read at the burst, not at launch; a caster gone by then means no damage at all.
    const float amount = damageMultiplier * static_cast<float>(attacker->FinalStats().attack);
    // Pushes transform moves to physics first, so the overlap query sees current positions.
    engine::Physics::SyncTransforms();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(transform().position(), explosionRadius)) {
      if (!collider || collider->gameObject().tag() != opponents) continue;
      ActorController* struck = collider->gameObject().GetComponent<ActorController>();
      if (!struck) continue;
      struck->TakeDamage(static_cast<int>(amount), DamageTypes::PHYSICAL, attacker);
      engine::Debug::Log(fmt::format("Fire Ball dealt {} damage to {}", amount, collider->gameObject().name()));
    }
  }
  engine::Object::Destroy(&gameObject());
}

}  // namespace OrvaneTeam
