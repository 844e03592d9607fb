#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// Strikes each target: a hit scaled by the struck actor's own attack, then a slow.
class VineWhip : public HeroSkill {
 public:
  std::string slashObject;
  float damagePercent = 0.5f;
  float slowPercent = 0.3f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
  void OnTriggerTarget(AbilityRuntime& cast, ActorController* actor) const override;
};
ENGINE_JSON_MEMBERS(VineWhip, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(VineWhip, slashObject), ENGINE_JSON_FIELD(VineWhip, damagePercent), ENGINE_JSON_FIELD(VineWhip, slowPercent))

}  // namespace OrvaneTeam
