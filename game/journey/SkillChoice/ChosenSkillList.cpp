/*
 * Keeps the taken cards in order on a single scene object that Ensure creates on demand.
 */
#include "journey/SkillChoice/ChosenSkillList.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace OrvaneTeam {

ChosenSkillList* ChosenSkillList::Ensure() {
  if (ChosenSkillList* existing = GetInstance()) return existing;
  return engine::GameObject::Create("ChosenSkillList")->AddComponent<ChosenSkillList>();
}

void ChosenSkillList::AddSkill(std::shared_ptr<SkillCard> skill) {
  // Cards are compared by pointer, so a clone of a listed card counts as new.
  if (!skill || std::find(chosenSkills.begin(), chosenSkills.end(), skill) != chosenSkills.end()) return;
  chosenSkills.push_back(std::move(skill));
}

}  // namespace OrvaneTeam
