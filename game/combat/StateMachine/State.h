#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace OrvaneTeam {

class ActorController;
class StateMachine;

// One state of an actor's machine: a component on the actor's template that runs only when the machine calls
// it (no per-frame callbacks of its own).
class State : public engine::Behaviour {
 public:
  void InitState(ActorController* player, StateMachine* stateMachine);

  virtual void Initialize() {}
  virtual void AddListenerTriggerEvent() {}
  virtual void Enter() {}
  virtual void LogicUpdate() {}
  virtual void Exit() {}

  ActorController* Player() const { return player.get(); }

 protected:
  // The step of the state's timers: the fixed step's duration in game time.
  static float StepTime();
  // Changes the owner's machine to `next` (nothing when it is absent).
  void ChangeTo(State* next);

  engine::Ref<ActorController> player;
  StateMachine* stateMachine = nullptr;
};

}  // namespace OrvaneTeam
