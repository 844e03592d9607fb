#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/Ability.h"

namespace OrvaneTeam {

// Heals every living actor of the caster's side by a fifth of the caster's maximum health.
class PrayerHealAllAllies : public Ability {
 public:
  std::string vfxHealPrefab;
  std::string activateAnim = "RageSkill";  // not played

  void PlayVfx(AbilityRuntime& cast, ActorController* target) const;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(PrayerHealAllAllies, ::engine::json::Inherit<Ability>(), ENGINE_JSON_FIELD(PrayerHealAllAllies, vfxHealPrefab), ENGINE_JSON_FIELD(PrayerHealAllAllies, activateAnim))

}  // namespace OrvaneTeam
