/*
 * Holds the tuning for a strike in two parts, the charge effect and the late hit.
 */
#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// A charge, then a strike on each target with a late hit and a stun.
class HeavySmash : public HeroSkill {
 public:
  std::string heavySmashPrefab;
  // May be left empty; the strike then runs without a charge effect.
  std::string chargingPrefab;
  // Passed to the charge effect alone; it does not delay the strike.
  float chargeTimer = 1.0f;
  float damagePercent = 0.5f;
  // Passed to the late hit, together with the damage share and the stun.
  float delayTrigger = 0.5f;
  std::string stunStatus;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
  void OnTriggerTarget(AbilityRuntime& cast, ActorController* actor) const override;
};
ENGINE_JSON_MEMBERS(HeavySmash, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(HeavySmash, heavySmashPrefab), ENGINE_JSON_FIELD(HeavySmash, chargingPrefab), ENGINE_JSON_FIELD(HeavySmash, chargeTimer), ENGINE_JSON_FIELD(HeavySmash, damagePercent), ENGINE_JSON_FIELD(HeavySmash, delayTrigger), ENGINE_JSON_FIELD(HeavySmash, stunStatus))

}  // namespace OrvaneTeam
