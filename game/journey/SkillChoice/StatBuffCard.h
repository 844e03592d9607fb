#pragma once
#include <memory>

#include "foundation/Config/RewardData.h"
#include "journey/SkillChoice/SkillCard.h"

namespace OrvaneTeam {

// The fortune wheel's common buff card: a percentage of attack, defence or maximum health for the heroes it targets (its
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

}  // namespace OrvaneTeam
