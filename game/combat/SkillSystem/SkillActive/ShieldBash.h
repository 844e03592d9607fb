/*
 * Configures a strike whose damage and stun come after a delay, with values read from JSON by
 * member name.
 */
#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// A strike on each target with a late hit and a stun.
class ShieldBash : public HeroSkill {
 public:
  std::string shieldBashPrefab;
  // Damage factor handed to the late hit, not to the first strike.
  float damagePercent = 0.5f;
  // Delay of the late hit, counted from the target's report.
  float delayTrigger = 0.5f;
  std::string stunStatus;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
  void OnTriggerTarget(AbilityRuntime& cast, ActorController* actor) const override;
};
ENGINE_JSON_MEMBERS(ShieldBash, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(ShieldBash, shieldBashPrefab), ENGINE_JSON_FIELD(ShieldBash, damagePercent), ENGINE_JSON_FIELD(ShieldBash, delayTrigger), ENGINE_JSON_FIELD(ShieldBash, stunStatus))

}  // namespace OrvaneTeam
