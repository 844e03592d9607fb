#pragma once
#include <memory>

#include "foundation/Config/RewardData.h"
#include "journey/SkillChoice/SkillCard.h"

namespace OrvaneTeam {

// A common buff card: a percentage of attack, defence or maximum health for the heroes it targets (its
// target group, or its bound hero for target None), with its story line.
class StatBuffCard : public SkillCard {
 public:
  // Atk, Def or MaxHP.
  RewardType stat = RewardType::Atk;
  float percentage = 0.05f;

  void ApplySkillEffect() override;
  std::shared_ptr<SkillCard> Clone() const override { return std::make_shared<StatBuffCard>(*this); }
  // Whether a hero of this class (and name) is one the card targets.
  bool Targets(ChampClass champClass, CharacterName hero) const;
};

// An active-skill card: gives its ability to every living hero of the squad bound by name.
class ActiveSkillCard : public SkillCard {
 public:
  std::shared_ptr<Ability> activeAbility;

  std::shared_ptr<Ability> ActiveAbility() const override { return activeAbility; }
  void ApplySkillEffect() override;
  std::shared_ptr<SkillCard> Clone() const override { return std::make_shared<ActiveSkillCard>(*this); }
};

}  // namespace OrvaneTeam
