#pragma once
#include <cstdint>

#include "combat/Actor/ContainSkillPlayer.h"
#include "engine/json/Json.h"

namespace OrvaneTeam {

// Each attack trigger of the hero adds percentDamage1Hit to its bonus attack, up to maxPercentDamage, in the
// final copy only; the bonus returns to 0 when the hero walks back at a wave's end.
class BuildUpATKSkillEffect : public SkillEffect {
 public:
  int32_t percentDamage1Hit = 0;
  int32_t maxPercentDamage = 0;

  void ApplyEffect(ActorController* actor) const override;
};
ENGINE_JSON(BuildUpATKSkillEffect, percentDamage1Hit, maxPercentDamage)

}  // namespace OrvaneTeam
