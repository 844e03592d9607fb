/*
 * Declares the bone-break skill's tuning values, which are mapped to JSON, and the two hooks that
 * use them.
 */
#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// A charge, then a strike on each target with a late hit and the bone-break status.
class BoneBreakSpell : public HeroSkill {
 public:
  std::string boneBreakPrefab;
  std::string chargingPrefab;
  // Life passed along with the charge effect, not a wait before the strike.
  float chargeTimer = 1.0f;
  // Seconds of fixed time before the charge effect shows.
  float chargeDelayTime = 0.25f;
  float damagePercent = 0.5f;
  // Delay of the late hit, handed over at the trigger callback rather than at the cast.
  float delayTrigger = 0.5f;
  std::string boneBreakEffect;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
  void OnTriggerTarget(AbilityRuntime& cast, ActorController* actor) const override;
};
// A new field has to be listed here too, or it will not be read from JSON.
ENGINE_JSON_MEMBERS(BoneBreakSpell, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(BoneBreakSpell, boneBreakPrefab), ENGINE_JSON_FIELD(BoneBreakSpell, chargingPrefab), ENGINE_JSON_FIELD(BoneBreakSpell, chargeTimer), ENGINE_JSON_FIELD(BoneBreakSpell, chargeDelayTime), ENGINE_JSON_FIELD(BoneBreakSpell, damagePercent), ENGINE_JSON_FIELD(BoneBreakSpell, delayTrigger), ENGINE_JSON_FIELD(BoneBreakSpell, boneBreakEffect))

}  // namespace OrvaneTeam
