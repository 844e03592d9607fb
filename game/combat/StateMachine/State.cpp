/*
 * Binds a state to its actor and machine, and gives it the timer step and the way to change state.
 */
#include "combat/StateMachine/State.h"

#include "combat/Actor/ActorController.h"
#include "combat/StateMachine/StateMachine.h"
#include "engine/time/Time.h"

namespace OrvaneTeam {

void State::InitState(ActorController* owner, StateMachine* machine) {
  player = owner;
  stateMachine = machine;
  // Comes last because overrides already use Player().
  Initialize();
}

float State::StepTime() {
  return engine::Time::inFixedTimeStep() ? engine::Time::fixedDeltaTime() : engine::Time::deltaTime();
}

void State::ChangeTo(State* next) {
  if (stateMachine && next) stateMachine->ChangeState(next);
}

}  // namespace OrvaneTeam
