#pragma once
#include <string>

#include "combat/CardBattle/BaseSkillCard.h"

namespace OrvaneTeam {

// Grows a lance, dashes through the line and strikes every living target with magic.
class DashLance : public BaseSkillCard {
 public:
  std::string hit, castSound, dashSound, hitSound;
  std::string lance;  // template key of the lance
  std::string castVFX, dashVFX;

  // truncated(0.75 x spellDamage, x critMultipleDamage on a critical hit) + 1.
  static int LanceDamage(const Stats& final, bool critical);

  engine::Routine ExecuteSkill(ActorController* character, std::vector<engine::Ref<MobStats>> targets) override;
};

}  // namespace OrvaneTeam
