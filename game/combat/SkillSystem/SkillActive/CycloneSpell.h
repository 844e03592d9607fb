#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// The caster dashes at the first target inside an enemy region that hits on its beat.
class CycloneSpell : public HeroSkill {
 public:
  std::string regionEffectPrefab;
  float moveSpeed = 5.0f;
  float damageRadius = 1.0f;
  float dealDamageRate = 1.0f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
  void OnEnterEffectRegion(AbilityRuntime& cast, ActorController* actor, float timePassed) const override;
  void OnExitEffectRegion(AbilityRuntime& cast, ActorController* actor) const override;

  // The caster's working state.
  struct State : HeroSkillState {
    float _remainTiming = 0.0f;
  };

 protected:
  std::unique_ptr<HeroSkillState> MakeState() const override { return std::make_unique<State>(); }
};
ENGINE_JSON_MEMBERS(CycloneSpell, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(CycloneSpell, regionEffectPrefab), ENGINE_JSON_FIELD(CycloneSpell, moveSpeed), ENGINE_JSON_FIELD(CycloneSpell, damageRadius), ENGINE_JSON_FIELD(CycloneSpell, dealDamageRate))

}  // namespace OrvaneTeam
