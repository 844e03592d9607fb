#pragma once
#include "combat/EffectStatus/BaseStatusEffect.h"

namespace OrvaneTeam {

// Stun: the holder enters its stun state; on removal it looks for an enemy again.
class StunStatusEffect : public BaseStatusEffect {
 public:

  void ApplyEffect(engine::GameObject* target, int stacks, StatusEffectState& state) const override;
  void RemoveEffect(engine::GameObject* target, StatusEffectState& state) const override;
};

ENGINE_JSON_MEMBERS(StunStatusEffect, ::engine::json::Inherit<BaseStatusEffect>())

}  // namespace OrvaneTeam
