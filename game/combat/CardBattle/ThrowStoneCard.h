#pragma once
#include <string>

#include "combat/CardBattle/BaseSkillCard.h"

namespace OrvaneTeam {

// Throws a stone at the last living target.
class ThrowStoneCard : public BaseSkillCard {
 public:
  std::string stoneProjectile;  // template key
  std::string hit;
  std::string hitSound;

  engine::Routine ExecuteSkill(ActorController* character, std::vector<engine::Ref<MobStats>> targets) override;
};

}  // namespace OrvaneTeam
