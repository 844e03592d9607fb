/*
 * Flies a pooled spear in a straight line fixed at launch and lets it strike one actor. Two flags
 * split its life: _ready allows the hit and _flying allows movement, so a spear that has struck
 * flies on harmlessly until its time is up. It then returns to the pool, and Initialize must run
 * again before the next flight.
 */
#include "combat/SkillSystem/SkillActive/IcySpearSpell/IcySpearProjectile.h"

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/HeroSkill.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/HitEffectExt.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "foundation/Pool/ObjectPoolExt.h"

namespace OrvaneTeam {

void IcySpearProjectile::Initialize(float moveSpeed, ActorController* shooter, float amount, float lifeTime,
                                    std::uint32_t layers, engine::Transform* target,
                                    const std::vector<VfxEffectData>& hitEffects) {
  speed = moveSpeed;
  owner = shooter;
  damage = amount;
  maxLife = lifeTime;
  enemyLayer = layers;
  _vfxHitEffects = hitEffects;
  engine::Vector3 direction{};
  // Measured from the shooter, not from the spear: a target offset by (3, 0, 4) gives the
  // direction (0.6, 0, 0.8).
  if (shooter && target) direction = target->position() - shooter->transform().position();
  moveDirection = direction.magnitude() < 1e-5f ? engine::Vector3::zero() : direction.normalized();
  // A zero direction cannot define a facing, so the present rotation is kept.
  if (moveDirection != engine::Vector3::zero())
    transform().SetRotation(engine::Quaternion::LookRotation(moveDirection));
  timer = 0.0f;
  _ready = true;
  _flying = true;
}

void IcySpearProjectile::FixedUpdate() {
  if (!_flying) return;
  const float step = engine::Time::deltaTime();
  transform().SetPosition(transform().position() + moveDirection * (speed * step));
  timer += step;
  if (timer >= maxLife) {
    // Cleared before recycling so that no further step moves or recycles the spear.
    _flying = false;
    ObjectPoolExt::Recycle(&gameObject());
  }
}

void IcySpearProjectile::OnTriggerEnter(engine::Collider& other) {
  if (!_ready) return;
  engine::GameObject& hitObject = other.gameObject();
  const std::uint32_t layers = enemyLayer != 0 ? enemyLayer : HeroSkill::EnemyLayerOf(owner.get());
  if ((layers & (1u << hitObject.layer())) == 0) return;
  ActorController* actor = hitObject.GetComponent<ActorController>();
  if (!actor || actor == owner.get()) return;
  _ready = false;
  HeroSkill::FullHit(actor, HeroSkill::Trunc(damage), DamageTypes::PHYSICAL);
  HitEffectExt::ApplyHitVfx(_vfxHitEffects, &actor->transform());
}

// Disabling clears both flags, so a spear waiting in the pool can neither move nor strike.
void IcySpearProjectile::OnDisable() {
  _ready = false;
  _flying = false;
}

}  // namespace OrvaneTeam
