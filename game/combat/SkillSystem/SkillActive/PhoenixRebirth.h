/*
 * Carries the settings of a skill that supports every target it is given, loaded from JSON by
 * member name.
 */
#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// A flame, rage and a heal on each target.
class PhoenixRebirth : public HeroSkill {
 public:
  std::string phoenixRebirthPrefab;
  // Flat amount per target, independent of stats.
  int rageBonus = 25;
  // Multiplies the spell damage of the healed target.
  float healPerSpellDamage = 0.5f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(PhoenixRebirth, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(PhoenixRebirth, phoenixRebirthPrefab), ENGINE_JSON_FIELD(PhoenixRebirth, rageBonus), ENGINE_JSON_FIELD(PhoenixRebirth, healPerSpellDamage))

}  // namespace OrvaneTeam
