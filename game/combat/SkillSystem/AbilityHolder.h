#pragma once
#include <memory>

#include "engine/core/Behaviour.h"

namespace OrvaneTeam {

class Ability;
class ActorController;

// The actor's ability rotation. Only what the actor calls is here: the active-skill level reset at start and
// the ability cast when the actor dies.
class AbilityHolder : public engine::Behaviour {
 public:
  std::shared_ptr<Ability> onDeathAbility;
  int initialActiveSkillLevel = 1;

  int activeSkillLevel() const { return _activeSkillLevel; }
  void ResetActiveSkillLevel() { _activeSkillLevel = initialActiveSkillLevel; }
  // Casts the on-death ability, when there is one, with `user` as the caster.
  void ActivateOnDeathAbility(ActorController& user);

 private:
  int _activeSkillLevel = 1;
};

}  // namespace OrvaneTeam
