/*
 * Declares a skill that reaches its targets through region callbacks rather than direct hits; the
 * region's lifetime comes from the inherited effectDuration.
 */
#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// A healing region at each target: one heal-over-time routine per ally per stay.
class HealingRain : public HeroSkill {
 public:
  std::string rainVfx;
  float healRadius = 3.0f;
  // Share of the healed actor's own spell damage used as the heal amount.
  float healHpPerSpellDamage = 0.15f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
  void OnEnterEffectRegion(AbilityRuntime& cast, ActorController* actor, float timePassed) const override;
  // Must stay free of any routine stop, or leaving the rain would cut running heals short.
  void OnExitEffectRegion(AbilityRuntime& cast, ActorController* actor) const override;
};
ENGINE_JSON_MEMBERS(HealingRain, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(HealingRain, rainVfx), ENGINE_JSON_FIELD(HealingRain, healRadius), ENGINE_JSON_FIELD(HealingRain, healHpPerSpellDamage))

}  // namespace OrvaneTeam
