#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/Ability.h"

namespace OrvaneTeam {

// A projectile put on the context's target or the nearest enemy, fired with the caster's attack.
class FireShot : public Ability {
 public:
  std::string projectilePrefab;  // template carrying an IBullet
  float stunDuration = 2.0f;
  std::string activateAnim = "RageSkill";
  float delayBeforeShoot = 0.0f;
  float speedMove = 10.0f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(FireShot, ::engine::json::Inherit<Ability>(), ENGINE_JSON_FIELD(FireShot, projectilePrefab), ENGINE_JSON_FIELD(FireShot, stunDuration), ENGINE_JSON_FIELD(FireShot, activateAnim), ENGINE_JSON_FIELD(FireShot, delayBeforeShoot), ENGINE_JSON_FIELD(FireShot, speedMove))

}  // namespace OrvaneTeam
