#pragma once
#include "combat/StateMachine/State.h"

namespace OrvaneTeam {

// Walking to the enemy the actor found (MoveTarget) until one is within attack range.
class MoveState : public State {
 public:
  void Enter() override;
  void LogicUpdate() override;
};

}  // namespace OrvaneTeam
