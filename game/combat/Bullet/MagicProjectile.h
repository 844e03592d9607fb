#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/SkillActive/SkillObjects/VfxEffectData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace OrvaneTeam {

class ActorController;

// A stunning projectile (no skill fires it): flies to its target at `speed` on the fixed step; within 0.1 units
// it shows VFXexplore, deals `damage` (MAGIC) and switches the target's actor off for stunDuration seconds. The
// switch back on is timed on the victim, so it comes even though the projectile is destroyed at once.
class MagicProjectile : public engine::Behaviour {
 public:
  // Template key of the explosion (a plain copy, destroyed 1 s later).
  std::string VFXexplore;
  engine::Ref<engine::Transform> target;
  float speed = 1.0f;
  int damage = 0;
  float stunDuration = 0.0f;
  engine::Ref<ActorController> casterActorController;

  void Initialize(engine::Transform* targetTransform, int damageAmount, float stunTime, float speedMove,
                  ActorController* actorController, const std::vector<VfxEffectData>& vfxHitEffects,
                  float delayBeforeShoot);
  void FixedUpdate() override;

 private:
  void Explode();

  std::vector<VfxEffectData> _vfxHitEffects;
  bool _done = false;
};

}  // namespace OrvaneTeam
