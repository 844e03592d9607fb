#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/SkillActive/SkillObjects/VfxEffectData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace OrvaneTeam {
class ActorController;
}

// The fireball skill's projectile (pooled): flies to its target at `speed` on the fixed step and, within 0.1
// units, explodes: truncate(damageMultiplier x the caster's live attack) MAGIC damage to every actor of the
// caster's enemy side within explosionRadius, with the impact effect and hit effects on each; back to the pool
// 0.1 s later. A target that disappears sends it back without exploding.
class FireBallProjectile : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  float damageMultiplier = 0.0f;
  float explosionRadius = 0.0f;
  engine::Ref<engine::GameObject> caster;
  engine::Ref<OrvaneTeam::ActorController> casterActorController;
  // Template key of the impact effect, optional.
  std::string impactVfx;
  float speed = 10.0f;

  void Initialize(engine::GameObject* caster, engine::Transform* target, float damageMultiplier,
                  float explosionRadius, const std::vector<OrvaneTeam::VfxEffectData>& effectData);
  void FixedUpdate() override;

  bool ready() const { return _ready; }

 private:
  void Explode();

  std::vector<OrvaneTeam::VfxEffectData> _effectData;
  bool _ready = false;
};
