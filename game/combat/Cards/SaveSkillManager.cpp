/*
 * Finds or creates the scene's manager and records picked cards in it, ignoring null.
 */
#include "combat/Cards/SaveSkillManager.h"

#include <algorithm>

#include "combat/Cards/CardSkillBase.h"
#include "engine/core/GameObject.h"

namespace OrvaneTeam {

SaveSkillManager* SaveSkillManager::Ensure() {
  if (SaveSkillManager* existing = GetInstance()) return existing;
  return engine::GameObject::Create("SaveSkillManager")->AddComponent<SaveSkillManager>();
}

void SaveSkillManager::AddSkill(std::shared_ptr<CardSkillBase> card) {
  // Compares pointers, not contents: two separate copies of one card are both listed.
  if (!card || std::find(chosenSkills.begin(), chosenSkills.end(), card) != chosenSkills.end()) return;
  chosenSkills.push_back(std::move(card));
}

}  // namespace OrvaneTeam
