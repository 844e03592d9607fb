#pragma once
#include "combat/EffectStatus/BaseStatusEffect.h"

namespace OrvaneTeam {

// Angel blessing: the holder's health is invulnerable while it lasts.
class AngelBlessStatusEffect : public BaseStatusEffect {
 public:

  void ApplyEffect(engine::GameObject* target, int stacks, StatusEffectState& state) const override;
  void RemoveEffect(engine::GameObject* target, StatusEffectState& state) const override;
};

ENGINE_JSON_MEMBERS(AngelBlessStatusEffect, ::engine::json::Inherit<BaseStatusEffect>())

}  // namespace OrvaneTeam
