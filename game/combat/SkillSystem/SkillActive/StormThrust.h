#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// A strike on each target: a hit on the caster's physical damage and stacked ticks after it.
class StormThrust : public HeroSkill {
 public:
  std::string stormThrustImpact;
  float damagePercent = 0.0f;
  int damageStacks = 4;
  float timeEffect = 2.0f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
  void OnTriggerTarget(AbilityRuntime& cast, ActorController* actor) const override;
};
ENGINE_JSON_MEMBERS(StormThrust, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(StormThrust, stormThrustImpact), ENGINE_JSON_FIELD(StormThrust, damagePercent), ENGINE_JSON_FIELD(StormThrust, damageStacks), ENGINE_JSON_FIELD(StormThrust, timeEffect))

}  // namespace OrvaneTeam
