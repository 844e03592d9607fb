#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// Homing burning arrows, one per target, that also strike on contact; a burn on the struck actor.
class BurningArrow : public HeroSkill {
 public:
  std::string arrowPrefab;
  float arrowSpeed = 20.0f;
  float delayShootBigArrow = 1.0f;
  float spellDamagePercent = 0.1f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
  void OnTriggerTarget(AbilityRuntime& cast, ActorController* actor) const override;
};
ENGINE_JSON_MEMBERS(BurningArrow, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(BurningArrow, arrowPrefab), ENGINE_JSON_FIELD(BurningArrow, arrowSpeed), ENGINE_JSON_FIELD(BurningArrow, delayShootBigArrow), ENGINE_JSON_FIELD(BurningArrow, spellDamagePercent))

}  // namespace OrvaneTeam
