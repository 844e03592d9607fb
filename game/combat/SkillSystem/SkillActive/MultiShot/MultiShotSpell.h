/*
 * Holds the tuning of the three-arrow fan, filled from JSON under the member names.
 */
#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// Three straight arrows in a fan about the caster's facing.
class MultiShotSpell : public HeroSkill {
 public:
  std::string arrowPrefab;
  // Share of the caster's attack dealt by each arrow, not split among the three.
  float damagePercent = 0.5f;
  float arrowSpeed = 20.0f;
  // Angle between the middle arrow and either side one.
  float spreadAngle = 30.0f;
  // Seconds before all three arrows leave.
  float delayShootBigArrow = 1.0f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(MultiShotSpell, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(MultiShotSpell, arrowPrefab), ENGINE_JSON_FIELD(MultiShotSpell, damagePercent), ENGINE_JSON_FIELD(MultiShotSpell, arrowSpeed), ENGINE_JSON_FIELD(MultiShotSpell, spreadAngle), ENGINE_JSON_FIELD(MultiShotSpell, delayShootBigArrow))

}  // namespace OrvaneTeam
