#pragma once
#include "combat/StateMachine/State.h"

namespace OrvaneTeam {

// Stunned: plays "Idle" and does nothing until the stun is removed.
class StunState : public State {
 public:
  void Enter() override;
};

}  // namespace OrvaneTeam
