#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "journey/Squad/IRunHero.h"

namespace OrvaneTeam {

// The squad of the battle scene as the journey sees it: the heroes in formation order (an entry may be empty)
// and the walk. CombatRunSquad provides it over the battle scene's squad spawner.
class RunSquad : public engine::Behaviour {
 public:
  // The squad list in formation order; nullptr for an empty entry. Valid for the caller's frame only.
  virtual std::vector<IRunHero*> Heroes() = 0;
  // Every hero above 0 health walks at the given speed; the backdrop is not touched.
  virtual void Move(float speed) = 0;
  // Stops the backdrop and every hero above 0 health.
  virtual void StopMove() = 0;
};

}  // namespace OrvaneTeam
