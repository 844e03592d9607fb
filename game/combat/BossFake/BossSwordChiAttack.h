#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/Ability.h"

namespace OrvaneTeam {

// The boss's sword wave: a homing projectile at the nearest opponent that bursts on arrival.
class BossSwordChiAttack : public Ability {
 public:
  std::string projectilePrefab = "SwordChiProjectile";  // template carrying a SwordChiProjectile
  float damageMultiplier = 0.75f;
  float explosionRadius = 10.0f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(BossSwordChiAttack, ::engine::json::Inherit<Ability>(),
                    ENGINE_JSON_FIELD(BossSwordChiAttack, projectilePrefab),
                    ENGINE_JSON_FIELD(BossSwordChiAttack, damageMultiplier),
                    ENGINE_JSON_FIELD(BossSwordChiAttack, explosionRadius))

}  // namespace OrvaneTeam
