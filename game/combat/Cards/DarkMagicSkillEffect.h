#pragma once
#include <cstdint>

#include "combat/Actor/ContainSkillPlayer.h"
#include "engine/json/Json.h"

namespace OrvaneTeam {

// When attached the hero's spell damage rises for the run; each of its rage skills then costs percentMaxHPLose
// of its fight's maximum health (never below 1).
class DarkMagicSkillEffect : public SkillEffect {
 public:
  int32_t percentSpellDame = 0;
  int32_t percentMaxHPLose = 0;

  void ApplyEffect(ActorController* actor) const override;
};
ENGINE_JSON(DarkMagicSkillEffect, percentSpellDame, percentMaxHPLose)

}  // namespace OrvaneTeam
