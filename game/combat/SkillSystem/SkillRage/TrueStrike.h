#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/Ability.h"

namespace OrvaneTeam {

// A homing arrow at the context's target or the farthest enemy; the arrow deals the damage.
class TrueStrike : public Ability {
 public:
  std::string arrowPrefab = "TrueStrikeArrow";  // template carrying a TrueStrikeArrow
  float arrowSpeed = 15.0f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(TrueStrike, ::engine::json::Inherit<Ability>(), ENGINE_JSON_FIELD(TrueStrike, arrowPrefab), ENGINE_JSON_FIELD(TrueStrike, arrowSpeed))

}  // namespace OrvaneTeam
