/*
 * Moves the wave on the fixed step and strikes the actors its trigger touches. Initialize must run
 * first, since both callbacks do nothing until it sets _ready. FixedUpdate advances position and
 * age, while OnTriggerEnter filters by layer, owner and earlier hits before it applies damage,
 * knock-back and hit effects.
 */
#include "combat/SkillSystem/SkillActive/TidalWave/TidalWaveProjectile.h"

#include <algorithm>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/HeroSkill.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/HitEffectExt.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"

namespace OrvaneTeam {

void TidalWaveProjectile::Initialize(float moveSpeed, float knockBack, ActorController* shooter, float amount,
                                     float lifeTime, std::uint32_t layers,
                                     const std::vector<VfxEffectData>& hitEffects) {
  speed = moveSpeed;
  knockBackDistance = knockBack;
  owner = shooter;
  damage = amount;
  maxLife = lifeTime;
  enemyLayer = layers;
  _vfxHitEffects = hitEffects;
  moveDirection = engine::Vector3::right();
  // A repeated Initialize starts over: earlier hits are forgotten and the life counts from 0.
  lstActors.clear();
  timer = 0.0f;
  _ready = true;
}

void TidalWaveProjectile::FixedUpdate() {
  if (!_ready) return;
  const float step = engine::Time::deltaTime();
  transform().SetPosition(transform().position() + moveDirection * (speed * step));
  timer += step;
  // The check avoids a second destroy request if another step runs before the object is gone.
  if (timer >= maxLife && !gameObject().IsDestroyRequested()) engine::Object::Destroy(&gameObject());
}

void TidalWaveProjectile::OnTriggerEnter(engine::Collider& other) {
  if (!_ready) return;
  engine::GameObject& hitObject = other.gameObject();
  const std::uint32_t layers = enemyLayer != 0 ? enemyLayer : HeroSkill::EnemyLayerOf(owner.get());
  // The layer number selects one bit: layer 8 tests 1 << 8, which is 256.
  if ((layers & (1u << hitObject.layer())) == 0) return;
  ActorController* actor = hitObject.GetComponent<ActorController>();
  if (!actor || actor == owner.get()) return;
  // Entries stay for the whole life of the wave, so an actor that leaves and re-enters is not
  // struck twice.
  if (std::any_of(lstActors.begin(), lstActors.end(), [&](const auto& ref) { return ref.get() == actor; })) return;
  lstActors.emplace_back(actor);
  HeroSkill::FullHit(actor, HeroSkill::Trunc(damage), DamageTypes::PHYSICAL);
  actor->KnockBack(knockBackDistance);
  HitEffectExt::ApplyHitVfx(_vfxHitEffects, &actor->transform());
}

}  // namespace OrvaneTeam
