/*
 * Holds the tuning for a region that follows a target and for its staged visuals; region and slow
 * both use the inherited effectDuration.
 */
#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// An ice zone on each target; enemies inside are slowed after a delay, once per stay.
class IceLance : public HeroSkill {
 public:
  // Prefab of the region itself; when empty the whole cast does nothing.
  std::string ineLanceVFXPrefab;
  std::string lanceVFXPrefab;
  std::string auraPrefab;
  std::string zonePrefab;
  float radius = 3.0f;
  float slowPercent = 0.3f;
  // Seconds before the aura and zone visuals appear; it does not hold back the region.
  float zoneDelayTime = 0.8f;
  // Seconds from an enemy's entry to its slow, counted separately for each entry.
  float delayTriggerTime = 0.8f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
  void OnEnterEffectRegion(AbilityRuntime& cast, ActorController* actor, float timePassed) const override;
  void OnExitEffectRegion(AbilityRuntime& cast, ActorController* actor) const override;
};
ENGINE_JSON_MEMBERS(IceLance, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(IceLance, ineLanceVFXPrefab), ENGINE_JSON_FIELD(IceLance, lanceVFXPrefab), ENGINE_JSON_FIELD(IceLance, auraPrefab), ENGINE_JSON_FIELD(IceLance, zonePrefab), ENGINE_JSON_FIELD(IceLance, radius), ENGINE_JSON_FIELD(IceLance, slowPercent), ENGINE_JSON_FIELD(IceLance, zoneDelayTime), ENGINE_JSON_FIELD(IceLance, delayTriggerTime))

}  // namespace OrvaneTeam
