#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/Ability.h"

namespace OrvaneTeam {

// An instant slash at the context's target or the nearest enemy.
class SwordSlash : public Ability {
 public:
  std::string swordSlashPrefab;
  // Not read: the damage takes the context's multiplier.
  float damageMultiplier = 1.5f;
  float range = 2.0f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(SwordSlash, ::engine::json::Inherit<Ability>(), ENGINE_JSON_FIELD(SwordSlash, swordSlashPrefab), ENGINE_JSON_FIELD(SwordSlash, damageMultiplier), ENGINE_JSON_FIELD(SwordSlash, range))

}  // namespace OrvaneTeam
