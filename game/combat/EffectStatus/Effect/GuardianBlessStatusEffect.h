#pragma once
#include "combat/EffectStatus/BaseStatusEffect.h"

namespace OrvaneTeam {

// Guardian blessing: the holder takes damageReductionPercent of each hit and heals ceiling(healingPercentage x live spell damage) per tick.
class GuardianBlessStatusEffect : public BaseStatusEffect {
 public:
  float healingPercentage = 5.0f;
  float damageReductionPercent = 0.3f;
  float MultiDamageOrigin = 0.0f;  // not read

  void ApplyEffect(engine::GameObject* target, int stacks, StatusEffectState& state) const override;
  void TickEffect(engine::GameObject* target, int stacks, StatusEffectState& state) const override;
  void RemoveEffect(engine::GameObject* target, StatusEffectState& state) const override;
};

ENGINE_JSON_MEMBERS(GuardianBlessStatusEffect, ::engine::json::Inherit<BaseStatusEffect>(), ENGINE_JSON_FIELD(GuardianBlessStatusEffect, healingPercentage), ENGINE_JSON_FIELD(GuardianBlessStatusEffect, damageReductionPercent), ENGINE_JSON_FIELD(GuardianBlessStatusEffect, MultiDamageOrigin))

}  // namespace OrvaneTeam
