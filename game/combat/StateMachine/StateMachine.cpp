/*
 * Forwards updates to the current state and swaps states at once, within the caller's own call.
 */
#include "combat/StateMachine/StateMachine.h"

#include "combat/StateMachine/State.h"

namespace OrvaneTeam {

void StateMachine::Initialize(State* startingState) {
  _currentState = startingState;
  if (State* state = _currentState.get()) state->Enter();
}

void StateMachine::ChangeState(State* newState) {
  if (State* current = _currentState.get()) current->Exit();
  // Set before Enter(), so a change made inside Enter() exits the new state, not the old.
  _currentState = newState;
  if (State* state = _currentState.get()) state->Enter();
}

void StateMachine::Update() {
  if (State* state = _currentState.get()) state->LogicUpdate();
}

}  // namespace OrvaneTeam
