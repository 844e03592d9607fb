#pragma once
#include "combat/StateMachine/TimedSkillState.h"

namespace OrvaneTeam {

// Casting the hero's active skill through its slot.
class ActiveSkillState : public TimedSkillState {
 public:
  void Enter() override;
  void Exit() override;

 protected:
  void Activate() override;
};

}  // namespace OrvaneTeam
