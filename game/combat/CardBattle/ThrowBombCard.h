#pragma once
#include <string>

#include "combat/CardBattle/BaseSkillCard.h"

namespace OrvaneTeam {

// Throws a bomb at the middle of the first three living targets; it blasts all three with magic.
class ThrowBombCard : public BaseSkillCard {
 public:
  std::string stoneProjectile;
  std::string hit;
  std::string hitSound;

  // spellDamage / 2 + 1; on a critical hit truncated(critMultipleDamage x spellDamage) / 2 + 1.
  static int BlastDamage(const Stats& final, bool critical);

  engine::Routine ExecuteSkill(ActorController* character, std::vector<engine::Ref<MobStats>> targets) override;
};

}  // namespace OrvaneTeam
