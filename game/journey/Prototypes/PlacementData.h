#pragma once
#include <vector>

#include "journey/Prototypes/GridCell.h"

namespace OrvaneTeam {

// One placed object as the grid sees it: its cells, catalogue id and index among the placed objects.
struct PlacementData {
  std::vector<GridCell> occupiedPositions;
  int ID = 0;
  int PlacedObjectIndex = -1;
};

}  // namespace OrvaneTeam
