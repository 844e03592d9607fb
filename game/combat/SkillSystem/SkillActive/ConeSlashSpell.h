/*
 * Declares a region skill whose enter and exit hooks must stay paired, along with its tuning
 * values.
 */
#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// An enemy region on the caster; one late hit per stay.
class ConeSlashSpell : public HeroSkill {
 public:
  std::string coneSlashRegion;
  float radius = 3.0f;
  // Share of the caster's attack: 0.5 makes an attack of 80 hit for 40.
  float damagePercent = 0.5f;
  // Seconds of fixed time between entering and the hit.
  float delayTrigger = 0.5f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
  void OnEnterEffectRegion(AbilityRuntime& cast, ActorController* actor, float timePassed) const override;
  void OnExitEffectRegion(AbilityRuntime& cast, ActorController* actor) const override;
};
// A field left out of this list keeps its default whatever the JSON says.
ENGINE_JSON_MEMBERS(ConeSlashSpell, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(ConeSlashSpell, coneSlashRegion), ENGINE_JSON_FIELD(ConeSlashSpell, radius), ENGINE_JSON_FIELD(ConeSlashSpell, damagePercent), ENGINE_JSON_FIELD(ConeSlashSpell, delayTrigger))

}  // namespace OrvaneTeam
