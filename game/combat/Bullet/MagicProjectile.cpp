/*
 * Homes on a target, then damages and stuns it. Initialize stores the shot and sets an upper limit
 * on its life; FixedUpdate moves the projectile until it is close enough for Explode. Explode
 * shows the explosion, strikes the victim if it is still active, and destroys the projectile.
 */
#include "combat/Bullet/MagicProjectile.h"

#include "combat/Actor/ActorController.h"
#include "combat/EffectStatus/StatusEffectHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/time/Time.h"

namespace OrvaneTeam {
namespace {

constexpr float kLifetime = 10.0f;
constexpr float kHitDistance = 0.1f;
constexpr float kExplosionLifetime = 1.0f;

}  // namespace

void MagicProjectile::Initialize(engine::Transform* targetTransform, int damageAmount, float stunTime,
                                 float speedMove, ActorController* actorController,
                                 const std::vector<VfxEffectData>& vfxHitEffects, float delayBeforeShoot) {
  target = targetTransform;
  damage = damageAmount;
  stunDuration = stunTime;
  speed = speedMove;
  casterActorController = actorController;
  // This timer is what removes a projectile whose target has vanished, because FixedUpdate then
  // just returns. It also limits the range: at speed 1 the flight covers at most 10 units.
  engine::Object::Destroy(&gameObject(), kLifetime);
  _vfxHitEffects = vfxHitEffects;
  // A delayed shot is handed to the caster and switched off, so it does not move while it waits.
  // Without a caster the delay is ignored and the flight starts at once.
  if (delayBeforeShoot > 0.0f && actorController != nullptr) {
    actorController->AddWaitingProjectile(&gameObject());
    actorController->ShootWaitingProjectile(&gameObject(), delayBeforeShoot);
    gameObject().SetActive(false);
  }
}

void MagicProjectile::FixedUpdate() {
  engine::Transform* aim = target.get();
  if (_done || aim == nullptr) return;
  const engine::Vector3 next =
      engine::Vector3::MoveTowards(transform().position(), aim->position(), speed * engine::Time::deltaTime());
  transform().SetPosition(next);
  if (engine::Vector3::Distance(next, aim->position()) < kHitDistance) Explode();
}

void MagicProjectile::Explode() {
  // Set before anything else, so a further fixed step before the object is gone cannot explode it
  // again.
  _done = true;
  if (engine::GameObject* prototype = VFXexplore.empty() ? nullptr : engine::Templates::Get(VFXexplore))
    if (engine::GameObject* explosion =
            engine::Instantiate(prototype, transform().position(), engine::Quaternion::identity()))
      engine::Object::Destroy(explosion, kExplosionLifetime);
  engine::Transform* aim = target.get();
  ActorController* victim = aim ? aim->gameObject().GetComponent<ActorController>() : nullptr;
  // The explosion shows in any case; damage and stun need an actor that is enabled and active.
  if (victim != nullptr && victim->enabled() && victim->gameObject().activeInHierarchy()) {
    victim->TakeDamage(damage, DamageTypes::MAGIC, casterActorController.get(), false, false);
    // The victim times its own switch back on: this projectile is gone a moment from now.
    if (StatusEffectHandler* effects = victim->statusEffectHandler.get()) effects->SwitchOffActor(stunDuration);
  }
  engine::Object::Destroy(&gameObject());
}

}  // namespace OrvaneTeam
