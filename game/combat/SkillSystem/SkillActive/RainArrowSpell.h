#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// A late rain of arrows on one target that strikes every actor within its radius once.
class RainArrowSpell : public HeroSkill {
 public:
  std::string rainVFXPrefab;
  float radius = 3.0f;
  float damagePercent = 0.5f;
  std::uint32_t targetLayer = 0;
  float delayRainArrow = 0.76f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(RainArrowSpell, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(RainArrowSpell, rainVFXPrefab), ENGINE_JSON_FIELD(RainArrowSpell, radius), ENGINE_JSON_FIELD(RainArrowSpell, damagePercent), ENGINE_JSON_FIELD(RainArrowSpell, targetLayer), ENGINE_JSON_FIELD(RainArrowSpell, delayRainArrow))

}  // namespace OrvaneTeam
