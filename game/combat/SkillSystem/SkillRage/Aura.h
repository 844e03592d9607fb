#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/Ability.h"

namespace OrvaneTeam {

// A growing, spinning aura that follows the caster and hits every enemy within range at each pass.
class Aura : public Ability {
 public:
  std::string auraPrefab = "AuraObject";  // template carrying an AuraController
  std::string VFX;                        // template of the aura's effect
  int damage = 50;
  float damageInterval = 1.0f;
  float range = 2.0f;
  float lifeSpan = 2.0f;
  float spinSpeed = 5.0f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(Aura, ::engine::json::Inherit<Ability>(), ENGINE_JSON_FIELD(Aura, auraPrefab), ENGINE_JSON_FIELD(Aura, VFX), ENGINE_JSON_FIELD(Aura, damage), ENGINE_JSON_FIELD(Aura, damageInterval), ENGINE_JSON_FIELD(Aura, range), ENGINE_JSON_FIELD(Aura, lifeSpan), ENGINE_JSON_FIELD(Aura, spinSpeed))

}  // namespace OrvaneTeam
