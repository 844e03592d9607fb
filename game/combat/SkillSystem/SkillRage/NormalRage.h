#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/Ability.h"

namespace OrvaneTeam {

// A rage skill that is only the shared cast sequence: animation, timeline and impact effects.
class NormalRage : public Ability {
 public:
  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(NormalRage, ::engine::json::Inherit<Ability>())

}  // namespace OrvaneTeam
