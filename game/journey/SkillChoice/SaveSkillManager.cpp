/*
 * Finds or creates the scene's manager object and records taken cards on it in order.
 */
#include "journey/SkillChoice/SaveSkillManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace OrvaneTeam {

SaveSkillManager* SaveSkillManager::Ensure() {
  if (SaveSkillManager* existing = GetInstance()) return existing;
  return engine::GameObject::Create("SaveSkillManager")->AddComponent<SaveSkillManager>();
}

void SaveSkillManager::AddSkill(std::shared_ptr<SkillCard> skill) {
  // Identity decides, not content: the same pointer is refused, a separate clone is accepted.
  if (!skill || std::find(chosenSkills.begin(), chosenSkills.end(), skill) != chosenSkills.end()) return;
  chosenSkills.push_back(std::move(skill));
}

}  // namespace OrvaneTeam
