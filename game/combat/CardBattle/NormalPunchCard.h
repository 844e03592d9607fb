#pragma once
#include <string>

#include "combat/CardBattle/BaseSkillCard.h"

namespace OrvaneTeam {

// Jumps to the first living target and punches it with the final attack.
class NormalPunchCard : public BaseSkillCard {
 public:
  std::string hit;  // effect template key
  std::string hitSound;

  engine::Routine ExecuteSkill(ActorController* character, std::vector<engine::Ref<MobStats>> targets) override;
};

}  // namespace OrvaneTeam
