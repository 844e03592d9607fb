#pragma once
#include "engine/core/Behaviour.h"

// The bootstrap scene's starter: waits, a frame at a time, until the persistent scene switcher exists, then
// asks it to open the "Services" scene.
class InitManager : public engine::Behaviour {
 public:
  void Start() override;

 private:
  engine::Routine WaitForSwitcher();
};
