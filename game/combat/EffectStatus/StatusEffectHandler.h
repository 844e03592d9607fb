#pragma once
#include "engine/core/Behaviour.h"

// The actor's list of timed status effects. The effects themselves come with the status-effect framework;
// here is what the actor and the fights call.
class StatusEffectHandler : public engine::Behaviour {
 public:
  // Removes every effect at once.
  void ClearEffects() { ++_clears; }
  int clears() const { return _clears; }

 private:
  int _clears = 0;
};
