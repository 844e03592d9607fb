#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// A pooled spear thrown at the caster's current target; it strikes the first enemy in its way.
class IcySpearSpell : public HeroSkill {
 public:
  std::string spearPrefab;
  float spearSpeed = 25.0f;
  float damagePercent = 0.5f;
  float lifeTime = 5.0f;
  std::uint32_t enemyLayer = 0;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(IcySpearSpell, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(IcySpearSpell, spearPrefab), ENGINE_JSON_FIELD(IcySpearSpell, spearSpeed), ENGINE_JSON_FIELD(IcySpearSpell, damagePercent), ENGINE_JSON_FIELD(IcySpearSpell, lifeTime), ENGINE_JSON_FIELD(IcySpearSpell, enemyLayer))

}  // namespace OrvaneTeam
