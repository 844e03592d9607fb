#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/Ability.h"

namespace OrvaneTeam {

// A projectile struck at the enemy with the highest health ratio.
class LightningStrike : public Ability {
 public:
  std::string vfx;  // key of a projectile template carrying an IBullet
  float pecentDamage = 0.75f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(LightningStrike, ::engine::json::Inherit<Ability>(), ENGINE_JSON_FIELD(LightningStrike, vfx), ENGINE_JSON_FIELD(LightningStrike, pecentDamage))

}  // namespace OrvaneTeam
