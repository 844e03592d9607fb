#pragma once
#include <string>

#include "combat/CardBattle/BaseSkillCard.h"

namespace OrvaneTeam {

// A cake heals the hero by healRatio of its spell damage.
class HealCard : public BaseSkillCard {
 public:
  std::string cake, healVFX, healSound;
  float healRatio = 0.5f;

  int HealAmount(const Stats& final) const { return static_cast<int>(healRatio * static_cast<float>(final.spellDamage)) + 1; }

  engine::Routine ExecuteSkill(ActorController* character, std::vector<engine::Ref<MobStats>> targets) override;
};

}  // namespace OrvaneTeam
