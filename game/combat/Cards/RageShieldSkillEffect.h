#pragma once
#include <cstdint>

#include "combat/Actor/ContainSkillPlayer.h"
#include "engine/json/Json.h"

namespace OrvaneTeam {

// At each rage skill of the hero: a shield of percentBuff of its game maximum health, for the fight.
class RageShieldSkillEffect : public SkillEffect {
 public:
  int32_t percentBuff = 0;

  void ApplyEffect(ActorController* actor) const override;
};
ENGINE_JSON(RageShieldSkillEffect, percentBuff)

}  // namespace OrvaneTeam
