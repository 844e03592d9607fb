#pragma once
#include <deque>

#include "combat/Stats/CharacterName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace OrvaneTeam {

class RageSkillUIItem;

// Plays the rage-skill banners one after another, in the order the skills fired.
class RageSkillActiveUI : public engine::Behaviour {
 public:
  engine::Ref<RageSkillUIItem> item;
  std::deque<CharacterName> skillQueue;
  bool isExecuting = false;

  void RageSkillActive(CharacterName characterName);
  void ProcessSkillQueue();
  void ExecuteSkill(CharacterName characterName);
};

}  // namespace OrvaneTeam
