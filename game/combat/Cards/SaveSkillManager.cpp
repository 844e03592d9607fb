#include "combat/Cards/SaveSkillManager.h"

#include <algorithm>

#include "combat/Cards/CardSkillBase.h"

namespace OrvaneTeam {

void SaveSkillManager::AddSkill(std::shared_ptr<CardSkillBase> card) {
  if (!card || std::find(chosenSkills.begin(), chosenSkills.end(), card) != chosenSkills.end()) return;
  chosenSkills.push_back(std::move(card));
}

}  // namespace OrvaneTeam
