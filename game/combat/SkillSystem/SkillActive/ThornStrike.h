#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// After a delay, a strike on each target: a hit on the caster's physical damage and stacked ticks.
class ThornStrike : public HeroSkill {
 public:
  std::string thornStrikeImpact;
  float damagePercent = 0.0f;
  int damageStacks = 4;
  float timeEffect = 2.0f;
  float impactDelay = 0.0f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
  void OnTriggerTarget(AbilityRuntime& cast, ActorController* actor) const override;
};
ENGINE_JSON_MEMBERS(ThornStrike, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(ThornStrike, thornStrikeImpact), ENGINE_JSON_FIELD(ThornStrike, damagePercent), ENGINE_JSON_FIELD(ThornStrike, damageStacks), ENGINE_JSON_FIELD(ThornStrike, timeEffect), ENGINE_JSON_FIELD(ThornStrike, impactDelay))

}  // namespace OrvaneTeam
