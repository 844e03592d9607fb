#pragma once
#include "engine/core/Object.h"

namespace OrvaneTeam {

class State;

// One actor's state machine: the current state, entered and left by the states themselves, the actor's
// routines and status effects.
class StateMachine {
 public:
  // Makes `startingState` current and enters it (no exit of a previous state).
  void Initialize(State* startingState);
  // Exits the current state, makes `newState` current and enters it (also when it is the same state).
  void ChangeState(State* newState);
  void Update();
  State* CurrentState() const { return _currentState.get(); }

 private:
  engine::Ref<State> _currentState;
};

}  // namespace OrvaneTeam
