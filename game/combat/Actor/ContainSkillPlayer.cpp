/*
 * Keeps a hero's effects in a list compared by pointer, so a null or repeated one is not applied.
 */
#include "combat/Actor/ContainSkillPlayer.h"

#include <algorithm>

namespace OrvaneTeam {

void ContainSkillPlayer::AddSkill(const std::shared_ptr<const SkillEffect>& skill) {
  if (!skill || std::find(activeSkills.begin(), activeSkills.end(), skill) != activeSkills.end()) return;
  activeSkills.push_back(skill);
  skill->ApplyEffect(actorController.get());
}

}  // namespace OrvaneTeam
