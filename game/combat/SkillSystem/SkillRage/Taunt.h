#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/Ability.h"

namespace OrvaneTeam {

// Forces the living enemies near the caster to attack it for abilityDuration seconds.
class Taunt : public Ability {
 public:
  float distanceTaunt = 1.0f;
  std::vector<float> tauntColor{1.0f, 0.0f, 0.0f, 1.0f};  // not applied
  std::string activateAnim = "RageSkill";
  std::string tauntVFXReference;
  std::string tauntTargetVFXReference;

  // Returns the cast's taunt effects to the pool.
  static void ClearFX(AbilityRuntime& cast);

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(Taunt, ::engine::json::Inherit<Ability>(), ENGINE_JSON_FIELD(Taunt, distanceTaunt), ENGINE_JSON_FIELD(Taunt, tauntColor), ENGINE_JSON_FIELD(Taunt, activateAnim), ENGINE_JSON_FIELD(Taunt, tauntVFXReference), ENGINE_JSON_FIELD(Taunt, tauntTargetVFXReference))

}  // namespace OrvaneTeam
