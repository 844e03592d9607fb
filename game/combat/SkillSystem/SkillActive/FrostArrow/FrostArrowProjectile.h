#pragma once
#include <cstdint>
#include <vector>

#include "combat/SkillSystem/SkillActive/SkillObjects/VfxEffectData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace OrvaneTeam {

class ActorController;

// A straight shot: flies along its direction on the fixed step and is destroyed at the end of its life; the
// first actor of `targetLayer` (the owner's enemies when unset) other than the owner that it touches takes a
// full hit of trunc(damage), PHYSICAL, and the shot is destroyed 0.1 s later, striking nothing more.
class FrostArrowProjectile : public engine::Behaviour {
 public:
  engine::Vector3 moveDirection{};
  float speed = 0.0f;
  engine::Ref<ActorController> owner;
  float damage = 0.0f;
  float maxLifetime = 5.0f;
  std::uint32_t targetLayer = 0;
  float lifeTimer = 0.0f;
  std::vector<VfxEffectData> _vfxHitEffectData;
  bool _ready = false;

  // The critical flag is passed by the skills and not used by the hit.
  void Initialize(engine::Vector3 direction, float moveSpeed, ActorController* shooter, float amount, bool isCritical,
                  const std::vector<VfxEffectData>& hitEffects);
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  // Where the hit effects play, and what follows a hit.
  virtual engine::Transform* HitPoint(ActorController& actor) const;
  virtual void AfterHit(ActorController& /*actor*/) {}
};

}  // namespace OrvaneTeam
