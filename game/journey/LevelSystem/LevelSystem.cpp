#include "journey/LevelSystem/LevelSystem.h"

#include "engine/core/Find.h"
#include "journey/Squad/RunSquad.h"

namespace OrvaneTeam {

void LevelSystem::AddExperience(int amount) {
  experience += amount;
  // A step of 0 or less would level up forever; such a level system gains no levels.
  while (experienceToNextLevel > 0 && experience >= experienceToNextLevel) {
    level += 1;
    experience -= experienceToNextLevel;
    OnLevelChanged.Invoke();
    if (RunSquad* squad = engine::FindObjectOfType<RunSquad>())
      for (IRunHero* hero : squad->Heroes())
        if (hero != nullptr) hero->LogicLevelUp();
  }
  OnExperienceChanged.Invoke();
}

}  // namespace OrvaneTeam
