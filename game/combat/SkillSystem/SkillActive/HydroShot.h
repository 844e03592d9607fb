/*
 * Holds the tuning for the bolts and for the soak that follows, whose length is the inherited
 * effectDuration.
 */
#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// Homing water bolts, one per target: a direct hit on arrival, then soak hits.
class HydroShot : public HeroSkill {
 public:
  std::string arrowPrefab;
  float arrowSpeed = 20.0f;
  float delayShootBigArrow = 1.0f;
  // Applied in full to the direct hit and again to each soak hit, not shared out among them.
  float damagePercent = 0.5f;
  // Seconds between soak hits; must be above 0 or the soak is refused.
  float damageTimeRate = 0.5f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
  void OnTriggerTarget(AbilityRuntime& cast, ActorController* actor) const override;
};
ENGINE_JSON_MEMBERS(HydroShot, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(HydroShot, arrowPrefab), ENGINE_JSON_FIELD(HydroShot, arrowSpeed), ENGINE_JSON_FIELD(HydroShot, delayShootBigArrow), ENGINE_JSON_FIELD(HydroShot, damagePercent), ENGINE_JSON_FIELD(HydroShot, damageTimeRate))

}  // namespace OrvaneTeam
