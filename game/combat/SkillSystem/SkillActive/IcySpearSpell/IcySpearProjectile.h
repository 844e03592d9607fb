#pragma once
#include <cstdint>
#include <vector>

#include "combat/SkillSystem/SkillActive/SkillObjects/VfxEffectData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace OrvaneTeam {

class ActorController;

// The pooled ice spear: flies from its owner toward the target's position of the launch, goes back to the pool
// at the end of its life, and strikes the first actor of `enemyLayer` (the owner's enemies when unset) other
// than the owner once: trunc(damage), PHYSICAL, no attacker.
class IcySpearProjectile : public engine::Behaviour {
 public:
  float speed = 0.0f;
  engine::Ref<ActorController> owner;
  float damage = 0.0f;
  float maxLife = 0.0f;
  std::uint32_t enemyLayer = 0;
  float timer = 0.0f;
  engine::Vector3 moveDirection{};
  std::vector<VfxEffectData> _vfxHitEffects;
  bool _ready = false;

  void Initialize(float moveSpeed, ActorController* shooter, float amount, float lifeTime, std::uint32_t layers,
                  engine::Transform* target, const std::vector<VfxEffectData>& hitEffects);
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDisable() override;

 private:
  bool _flying = false;
};

}  // namespace OrvaneTeam
