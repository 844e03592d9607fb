#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// An effect on the weakest ally and three stacks of the guardian blessing.
class GuardianBlessSpell : public HeroSkill {
 public:
  std::string buffVFX;
  float duration = 3.0f;
  std::string baseStatusEffect;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(GuardianBlessSpell, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(GuardianBlessSpell, buffVFX), ENGINE_JSON_FIELD(GuardianBlessSpell, duration), ENGINE_JSON_FIELD(GuardianBlessSpell, baseStatusEffect))

}  // namespace OrvaneTeam
