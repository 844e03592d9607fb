#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// Skill damage on the caster's target, strike effects on each target and a healing region at the caster.
class HolyStrike : public HeroSkill {
 public:
  std::string slashObject;
  std::string regenVfxPrefab;
  float regenRegionRadius = 0.0f;
  int timeRate = 1;
  float regenPercentage = 0.1f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
  void OnTriggerTarget(AbilityRuntime& cast, ActorController* actor) const override;
  void OnEnterEffectRegion(AbilityRuntime& cast, ActorController* actor, float timePassed) const override;
  void OnExitEffectRegion(AbilityRuntime& cast, ActorController* actor) const override;
};
ENGINE_JSON_MEMBERS(HolyStrike, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(HolyStrike, slashObject), ENGINE_JSON_FIELD(HolyStrike, regenVfxPrefab), ENGINE_JSON_FIELD(HolyStrike, regenRegionRadius), ENGINE_JSON_FIELD(HolyStrike, timeRate), ENGINE_JSON_FIELD(HolyStrike, regenPercentage))

}  // namespace OrvaneTeam
