#pragma once
#include "foundation/Singletons/SingletonBehavior.h"
#include "journey/LevelSystem/LevelSystem.h"

namespace OrvaneTeam {

// Holds the run's party level and hands it to the HUD on its first frame.
class LevelManager : public SingletonBehavior<LevelManager> {
 public:
  LevelSystem levelSystem;

  void Start() override;
  void OnDestroy() override;
};

}  // namespace OrvaneTeam
