#pragma once
#include "combat/StateMachine/State.h"

namespace OrvaneTeam {

// Standing: plays "Idle"; left only by a transition from outside.
class IdleState : public State {
 public:
  void Enter() override;
};

}  // namespace OrvaneTeam
