#pragma once
#include "engine/core/Event.h"

namespace OrvaneTeam {

// The squad's shared party level of one run (shown as level + 1); nothing of it is saved.
class LevelSystem {
 public:
  engine::Event<> OnExperienceChanged;
  engine::Event<> OnLevelChanged;
  int level = 0;
  int experience = 0;
  int experienceToNextLevel = 100;

  // Adds experience; every level gained raises OnLevelChanged and plays each hero's level-up effect.
  void AddExperience(int amount);
  int GetLevelNumber() const { return level; }
  float GetExperienceNormalize() const {
    if (experienceToNextLevel <= 0) return 0.0f;
    return static_cast<float>(experience) / static_cast<float>(experienceToNextLevel);
  }
};

}  // namespace OrvaneTeam
