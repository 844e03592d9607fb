#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// Skill damage on the caster's target and a storm region on the nearest enemy that slows while inside.
class LeafStorm : public HeroSkill {
 public:
  std::string leafStormVfx;
  float radius = 3.0f;
  float slowMaxMovePercent = 0.3f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
  void OnEnterEffectRegion(AbilityRuntime& cast, ActorController* actor, float timePassed) const override;
  void OnExitEffectRegion(AbilityRuntime& cast, ActorController* actor) const override;
};
ENGINE_JSON_MEMBERS(LeafStorm, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(LeafStorm, leafStormVfx), ENGINE_JSON_FIELD(LeafStorm, radius), ENGINE_JSON_FIELD(LeafStorm, slowMaxMovePercent))

}  // namespace OrvaneTeam
