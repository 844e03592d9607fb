#pragma once
#include "combat/EffectStatus/BaseStatusEffect.h"

namespace OrvaneTeam {

// Damage over time: each tick deals DamagePerSecond x stacks (truncated) as MAGIC damage without an attacker.
class DPSStatusEffect : public BaseStatusEffect {
 public:
  float DamagePerSecond = 0.0f;

  void ApplyEffect(engine::GameObject* target, int stacks, StatusEffectState& state) const override;
  void TickEffect(engine::GameObject* target, int stacks, StatusEffectState& state) const override;
};

ENGINE_JSON_MEMBERS(DPSStatusEffect, ::engine::json::Inherit<BaseStatusEffect>(), ENGINE_JSON_FIELD(DPSStatusEffect, DamagePerSecond))

}  // namespace OrvaneTeam
