/*
 * Moves a straight shot and resolves its single hit. Initialize arms it, FixedUpdate carries it
 * until its lifetime runs out, and OnTriggerEnter filters contacts by layer and owner before
 * striking. Derived shots change the effect point through HitPoint and add their own consequence
 * through AfterHit.
 */
#include "combat/SkillSystem/SkillActive/FrostArrow/FrostArrowProjectile.h"

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/HeroSkill.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/HitEffectExt.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"

namespace OrvaneTeam {

void FrostArrowProjectile::Initialize(engine::Vector3 direction, float moveSpeed, ActorController* shooter,
                                      float amount, bool /*isCritical*/, const std::vector<VfxEffectData>& hitEffects) {
  // A direction too short to normalise becomes zero, which leaves the shot standing until its
  // lifetime ends.
  moveDirection = direction.magnitude() < 1e-5f ? engine::Vector3::zero() : direction.normalized();
  speed = moveSpeed;
  owner = shooter;
  damage = amount;
  _vfxHitEffectData = hitEffects;
  lifeTimer = 0.0f;
  _ready = true;
}

void FrostArrowProjectile::FixedUpdate() {
  const float step = engine::Time::deltaTime();
  transform().SetPosition(transform().position() + moveDirection * (speed * step));
  lifeTimer += step;
  // With speed 20 and a lifetime of 5 s the shot covers about 100 units. The check avoids a second
  // destroy request after a hit.
  if (lifeTimer >= maxLifetime && !gameObject().IsDestroyRequested()) engine::Object::Destroy(&gameObject());
}

engine::Transform* FrostArrowProjectile::HitPoint(ActorController& actor) const {
  engine::Transform* point = actor.impactVfxPoint.get();
  return point ? point : &actor.transform();
}

void FrostArrowProjectile::OnTriggerEnter(engine::Collider& other) {
  if (!_ready) return;
  engine::GameObject& hitObject = other.gameObject();
  const std::uint32_t layers = targetLayer != 0 ? targetLayer : HeroSkill::EnemyLayerOf(owner.get());
  // The mask has one bit per layer: an object on layer 8 passes if bit 256 is set.
  if ((layers & (1u << hitObject.layer())) == 0) return;
  ActorController* actor = hitObject.GetComponent<ActorController>();
  if (!actor || actor == owner.get()) return;
  // Disarmed before the damage, so contacts during the hit or the 0.1 s left to live are ignored.
  _ready = false;
  HeroSkill::FullHit(actor, HeroSkill::Trunc(damage), DamageTypes::PHYSICAL);
  AfterHit(*actor);
  HitEffectExt::ApplyHitVfx(_vfxHitEffectData, HitPoint(*actor));
  engine::Object::Destroy(&gameObject(), 0.1f);
}

}  // namespace OrvaneTeam
