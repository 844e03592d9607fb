#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// An ally region at each target: heals the caster once and grows a shield on the other allies inside.
class Sanctuary : public HeroSkill {
 public:
  std::string regionVfxPrefab;
  float radius = 2.0f;
  float buffDefPercentage = 0.1f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
  void OnEnterEffectRegion(AbilityRuntime& cast, ActorController* actor, float timePassed) const override;
  void OnExitEffectRegion(AbilityRuntime& cast, ActorController* actor) const override;

  // The caster's working state.
  struct State : HeroSkillState {
    std::unordered_map<int, int> _shieldBuffs;  // actor instance id -> heal mark (caster) or last shield given
  };

 protected:
  std::unique_ptr<HeroSkillState> MakeState() const override { return std::make_unique<State>(); }
};
ENGINE_JSON_MEMBERS(Sanctuary, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(Sanctuary, regionVfxPrefab), ENGINE_JSON_FIELD(Sanctuary, radius), ENGINE_JSON_FIELD(Sanctuary, buffDefPercentage))

}  // namespace OrvaneTeam
