#pragma once
#include <memory>
#include <vector>

#include "foundation/Singletons/SingletonBehavior.h"

namespace OrvaneTeam {

class CardSkillBase;

// The cards picked in the current run, in the order of picking, each once. Kept in memory only.
class SaveSkillManager : public SingletonBehavior<SaveSkillManager> {
 public:
  std::vector<std::shared_ptr<CardSkillBase>> chosenSkills;

  // The scene's manager, made on its own object when the scene has none yet.
  static SaveSkillManager* Ensure();

  // Appends the card unless that same card is already listed.
  void AddSkill(std::shared_ptr<CardSkillBase> card);
  std::vector<std::shared_ptr<CardSkillBase>>& GetChosenSkills() { return chosenSkills; }
  void ClearSkills() { chosenSkills.clear(); }
};

}  // namespace OrvaneTeam
