#pragma once
#include "engine/time/Routine.h"
#include "foundation/Data/PlayerData.h"

namespace OrvaneTeam {

// Prepares a change of game mode; the switch runs the routine to its end before the next listener's.
class IOnLoadGameMode {
 public:
  virtual ~IOnLoadGameMode() = default;
  virtual engine::Routine OnLoadGameMode(GameModes nextMode) = 0;
};

}  // namespace OrvaneTeam
