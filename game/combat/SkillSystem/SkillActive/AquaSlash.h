#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// Strikes each target: a hit scaled by the struck actor's own attack, then a slow.
class AquaSlash : public HeroSkill {
 public:
  std::string slashObject;
  float damagePercent = 0.5f;
  float slowEffectPercent = 0.3f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
  void OnTriggerTarget(AbilityRuntime& cast, ActorController* actor) const override;
};
ENGINE_JSON_MEMBERS(AquaSlash, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(AquaSlash, slashObject), ENGINE_JSON_FIELD(AquaSlash, damagePercent), ENGINE_JSON_FIELD(AquaSlash, slowEffectPercent))

}  // namespace OrvaneTeam
