#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// A shield on each ally that explodes on the ally's enemies when it is used up or its time ends.
class AncientOakShield : public HeroSkill {
 public:
  float shieldTimeValue = 0.0f;
  float shieldExploreDamage = 0.0f;
  float shieldExploreRange = 0.0f;
  DamageTypes shieldExploreDamageType = DamageTypes::NULL_;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(AncientOakShield, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(AncientOakShield, shieldTimeValue), ENGINE_JSON_FIELD(AncientOakShield, shieldExploreDamage), ENGINE_JSON_FIELD(AncientOakShield, shieldExploreRange), ENGINE_JSON_FIELD(AncientOakShield, shieldExploreDamageType))

}  // namespace OrvaneTeam
