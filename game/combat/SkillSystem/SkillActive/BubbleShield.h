#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// A shield and the return slow on each target, the return slow on the caster.
class BubbleShield : public HeroSkill {
 public:
  float hpBuff = 0.3f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(BubbleShield, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(BubbleShield, hpBuff))

}  // namespace OrvaneTeam
