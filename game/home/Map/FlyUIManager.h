#pragma once
#include "engine/core/Behaviour.h"

namespace OrvaneTeam {

// Spawns a rising sprite every `spawnInterval` seconds while it is active.
class FlyUIManager : public engine::Behaviour {
 public:
  float spawnInterval = 0.5f;
  float timer = 0.0f;

  void Start() override;
  void Update() override;
  void SpawnFlyUI();
};

}  // namespace OrvaneTeam
