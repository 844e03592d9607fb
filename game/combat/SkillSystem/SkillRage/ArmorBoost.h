#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/Ability.h"

namespace OrvaneTeam {

// More defence for a while for the caster and its nearest ally, with a boost effect on each.
class ArmorBoost : public Ability {
 public:
  int defenseBoost = 50;
  std::vector<float> buffColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  std::string activateAnim = "RageSkill";
  std::string fxBoostAssetReference;

  void ActiveBoost(AbilityRuntime& cast, ActorController* target) const;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(ArmorBoost, ::engine::json::Inherit<Ability>(), ENGINE_JSON_FIELD(ArmorBoost, defenseBoost), ENGINE_JSON_FIELD(ArmorBoost, buffColor), ENGINE_JSON_FIELD(ArmorBoost, activateAnim), ENGINE_JSON_FIELD(ArmorBoost, fxBoostAssetReference))

}  // namespace OrvaneTeam
