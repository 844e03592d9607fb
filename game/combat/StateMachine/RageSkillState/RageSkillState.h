#pragma once
#include "combat/StateMachine/TimedSkillState.h"

namespace OrvaneTeam {

// Firing the actor's rage skill through its rage meter.
class RageSkillState : public TimedSkillState {
 public:
  void Enter() override;
  void Exit() override;

 protected:
  void Activate() override;
};

}  // namespace OrvaneTeam
