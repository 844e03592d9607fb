#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/Ability.h"

namespace OrvaneTeam {

// Heals the ally with the lowest health ratio (the caster competes) by the caster's attack.
class Prayer : public Ability {
 public:
  std::string vfxHealPrefab;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(Prayer, ::engine::json::Inherit<Ability>(), ENGINE_JSON_FIELD(Prayer, vfxHealPrefab))

}  // namespace OrvaneTeam
