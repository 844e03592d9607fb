#pragma once
#include "combat/EffectStatus/BaseStatusEffect.h"

namespace OrvaneTeam {

// Weakened defence: takes ceiling(defWeakPercentage x live defence) from the live and the game copy and gives the same amounts back.
class WeakenedStatusEffect : public BaseStatusEffect {
 public:
  float defWeakPercentage = 0.5f;

  void ApplyEffect(engine::GameObject* target, int stacks, StatusEffectState& state) const override;
  void RemoveEffect(engine::GameObject* target, StatusEffectState& state) const override;
};

ENGINE_JSON_MEMBERS(WeakenedStatusEffect, ::engine::json::Inherit<BaseStatusEffect>(), ENGINE_JSON_FIELD(WeakenedStatusEffect, defWeakPercentage))

}  // namespace OrvaneTeam
