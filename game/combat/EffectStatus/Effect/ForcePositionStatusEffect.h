#pragma once
#include "combat/EffectStatus/BaseStatusEffect.h"

namespace OrvaneTeam {

// Forced position: the holder walks back to its starting spot; on removal it looks for an enemy again.
class ForcePositionStatusEffect : public BaseStatusEffect {
 public:

  void ApplyEffect(engine::GameObject* target, int stacks, StatusEffectState& state) const override;
  void RemoveEffect(engine::GameObject* target, StatusEffectState& state) const override;
};

ENGINE_JSON_MEMBERS(ForcePositionStatusEffect, ::engine::json::Inherit<BaseStatusEffect>())

}  // namespace OrvaneTeam
