#pragma once
#include "engine/core/Behaviour.h"

namespace OrvaneTeam {

class IMainContext;

// Drives the start: configures the engine, runs the app-update check, then asks the main context to start.
class GameContext : public engine::Behaviour {
 public:
  int sleepTimeout = -1;  // the screen never sleeps
  int targetFPS = 60;
  bool haveNewUpdate = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartSequence();
  IMainContext* _gameContext = nullptr;
};

}  // namespace OrvaneTeam
