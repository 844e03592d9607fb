#pragma once
#include "combat/EffectStatus/BaseStatusEffect.h"

namespace OrvaneTeam {

// Bleed: each tick deals ceiling(bleedPercentage x live spell damage) as PHYSICAL damage without an attacker; it ticks only when its type is a ticking one.
class DeadlyPokeEffect : public BaseStatusEffect {
 public:
  float bleedPercentage = 0.2f;

  void ApplyEffect(engine::GameObject* target, int stacks, StatusEffectState& state) const override;
  void TickEffect(engine::GameObject* target, int stacks, StatusEffectState& state) const override;
};

ENGINE_JSON_MEMBERS(DeadlyPokeEffect, ::engine::json::Inherit<BaseStatusEffect>(), ENGINE_JSON_FIELD(DeadlyPokeEffect, bleedPercentage))

}  // namespace OrvaneTeam
