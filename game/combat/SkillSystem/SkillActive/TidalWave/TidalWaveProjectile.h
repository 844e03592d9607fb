#pragma once
#include <cstdint>
#include <vector>

#include "combat/SkillSystem/SkillActive/SkillObjects/VfxEffectData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace OrvaneTeam {

class ActorController;

// The tidal wave: moves along the world's +X axis whatever its caster's facing, is destroyed at the end of its
// life, and strikes each actor of `enemyLayer` (the owner's enemies when unset) once: trunc(damage), PHYSICAL,
// no attacker, and a knock-back.
class TidalWaveProjectile : public engine::Behaviour {
 public:
  float speed = 0.0f;
  float knockBackDistance = 0.0f;
  engine::Ref<ActorController> owner;
  float damage = 0.0f;
  float maxLife = 0.0f;
  std::uint32_t enemyLayer = 0;
  float timer = 0.0f;
  engine::Vector3 moveDirection{};
  std::vector<VfxEffectData> _vfxHitEffects;
  bool _ready = false;
  std::vector<engine::Ref<ActorController>> lstActors;

  void Initialize(float moveSpeed, float knockBack, ActorController* shooter, float amount, float lifeTime,
                  std::uint32_t layers, const std::vector<VfxEffectData>& hitEffects);
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace OrvaneTeam
