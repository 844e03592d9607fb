#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// A strike on each target that puts the deadly-poke status on it; no damage of its own.
class DeadlyPoke : public HeroSkill {
 public:
  std::string deadlyPokeImpact;
  std::string deadlyPokeEffect;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
  void OnTriggerTarget(AbilityRuntime& cast, ActorController* actor) const override;
};
ENGINE_JSON_MEMBERS(DeadlyPoke, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(DeadlyPoke, deadlyPokeImpact), ENGINE_JSON_FIELD(DeadlyPoke, deadlyPokeEffect))

}  // namespace OrvaneTeam
