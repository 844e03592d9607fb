#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// Skill damage on the caster's target; a flame and a burning cone at each target.
class FlameBurst : public HeroSkill {
 public:
  std::string flameBurstPrefab;
  float spellDamagePercent = 0.25f;
  float radius = 2.0f;
  float angle = 60.0f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;

  // The caster's working state.
  struct State : HeroSkillState {
    std::vector<ActorController*> _actors;
  };

 protected:
  std::unique_ptr<HeroSkillState> MakeState() const override { return std::make_unique<State>(); }
};
ENGINE_JSON_MEMBERS(FlameBurst, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(FlameBurst, flameBurstPrefab), ENGINE_JSON_FIELD(FlameBurst, spellDamagePercent), ENGINE_JSON_FIELD(FlameBurst, radius), ENGINE_JSON_FIELD(FlameBurst, angle))

}  // namespace OrvaneTeam
