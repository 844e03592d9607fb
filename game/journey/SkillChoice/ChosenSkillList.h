#pragma once
#include <memory>
#include <vector>

#include "foundation/Singletons/SingletonBehavior.h"
#include "journey/SkillChoice/SkillCard.h"

namespace OrvaneTeam {

// The card skills chosen in the current run, in the order they were taken (the pause menu lists them). It
// stands where the card catalogue's SaveSkillManager goes once the choice deals catalogue cards.
class ChosenSkillList : public SingletonBehavior<ChosenSkillList> {
 public:
  std::vector<std::shared_ptr<SkillCard>> chosenSkills;

  // The scene's list, made on its own object when the scene has none yet.
  static ChosenSkillList* Ensure();

  // Appends unless that card is already listed.
  void AddSkill(std::shared_ptr<SkillCard> skill);
};

}  // namespace OrvaneTeam
