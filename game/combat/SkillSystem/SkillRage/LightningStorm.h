#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/Ability.h"

namespace OrvaneTeam {

// After 0.5 s, damage and a stun on every enemy (or on the nearest one only).
class LightningStorm : public Ability {
 public:
  std::string VFX = "LightningStormObject";  // template carrying a LightningStormController
  float vfxDuration = 3.0f;
  int damage = 50;
  float stunDuration = 0.5f;
  bool isAOE = true;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(LightningStorm, ::engine::json::Inherit<Ability>(), ENGINE_JSON_FIELD(LightningStorm, VFX), ENGINE_JSON_FIELD(LightningStorm, vfxDuration), ENGINE_JSON_FIELD(LightningStorm, damage), ENGINE_JSON_FIELD(LightningStorm, stunDuration), ENGINE_JSON_FIELD(LightningStorm, isAOE))

}  // namespace OrvaneTeam
