#pragma once
#include <cstdint>

#include "combat/Actor/ContainSkillPlayer.h"
#include "engine/json/Json.h"

namespace OrvaneTeam {

// Once, when attached: percentBuff of the hero's maximum rage.
class FreshStartSkillEffect : public SkillEffect {
 public:
  int32_t percentBuff = 0;

  void ApplyEffect(ActorController* actor) const override;
};
ENGINE_JSON(FreshStartSkillEffect, percentBuff)

}  // namespace OrvaneTeam
