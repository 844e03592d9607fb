/*
 * Holds the tuning of a delayed single shot whose damage is a share of the caster's attack.
 */
#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// One straight arrow along the caster's facing.
class FrostArrow : public HeroSkill {
 public:
  std::string arrowPrefab;
  // A fraction, not a whole percentage: 0.5 means half the attack.
  float damagePercent = 0.5f;
  float arrowSpeed = 20.0f;
  // Seconds on the fixed clock between the trigger and the shot.
  float delayShootBigArrow = 1.0f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(FrostArrow, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(FrostArrow, arrowPrefab), ENGINE_JSON_FIELD(FrostArrow, damagePercent), ENGINE_JSON_FIELD(FrostArrow, arrowSpeed), ENGINE_JSON_FIELD(FrostArrow, delayShootBigArrow))

}  // namespace OrvaneTeam
