#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/Ability.h"

namespace OrvaneTeam {

// A special attack animation whose hit lands a third of the way through its clip.
class SpecialMeleeStrike : public Ability {
 public:
  // Not read: the damage takes the context's multiplier.
  float damageMultiplier = 2.0f;
  std::string specialAtkAnimName = "RageSkill";
  std::string clipAnim = "celebrate2";

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(SpecialMeleeStrike, ::engine::json::Inherit<Ability>(), ENGINE_JSON_FIELD(SpecialMeleeStrike, damageMultiplier), ENGINE_JSON_FIELD(SpecialMeleeStrike, specialAtkAnimName), ENGINE_JSON_FIELD(SpecialMeleeStrike, clipAnim))

}  // namespace OrvaneTeam
