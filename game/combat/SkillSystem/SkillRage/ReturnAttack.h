#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/Ability.h"

namespace OrvaneTeam {

// The caster returns part of the damage it takes to the attacker for abilityDuration seconds.
class ReturnAttack : public Ability {
 public:
  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(ReturnAttack, ::engine::json::Inherit<Ability>())

}  // namespace OrvaneTeam
