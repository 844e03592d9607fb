#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// An ally region on the caster: an attack buff while an ally stands in it.
class BattleCrySpell : public HeroSkill {
 public:
  std::string battleCryVfx;
  float buffAmount = 0.5f;
  float radius = 2.0f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
  void OnEnterEffectRegion(AbilityRuntime& cast, ActorController* actor, float timePassed) const override;
  void OnExitEffectRegion(AbilityRuntime& cast, ActorController* actor) const override;

  // The caster's working state.
  struct State : HeroSkillState {
    struct Buff {
      int attack = 0;        // attack given
      unsigned version = 0;  // the ally's final-copy version when given
    };
    std::unordered_map<int, Buff> buffs;  // by ally instance id
  };

 protected:
  std::unique_ptr<HeroSkillState> MakeState() const override { return std::make_unique<State>(); }
};
ENGINE_JSON_MEMBERS(BattleCrySpell, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(BattleCrySpell, battleCryVfx), ENGINE_JSON_FIELD(BattleCrySpell, buffAmount), ENGINE_JSON_FIELD(BattleCrySpell, radius))

}  // namespace OrvaneTeam
