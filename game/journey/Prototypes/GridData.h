#pragma once
#include <map>
#include <memory>

#include "journey/Prototypes/PlacementData.h"

namespace OrvaneTeam {

// Which cells of a grid are taken, and by which placed object.
class GridData {
 public:
  // Maps every covered cell to one record. Refused as a whole, with the error logged, when any covered cell is
  // taken: a partly placed object would leave cells that no removal frees.
  bool AddObjectAt(GridCell cell, GridSize size, int ID, int placedObjectIndex);
  bool CanPlaceObejctAt(GridCell cell, GridSize size) const;
  bool IsPositionOccupied(GridCell cell) const { return placedObjects.count(cell) > 0; }
  int GetRepresentationIndex(GridCell cell) const;
  // The record at a cell, or none.
  const PlacementData* At(GridCell cell) const;
  // Frees every cell of the object mapped at `cell`.
  void RemoveObjectAt(GridCell cell);

  std::map<GridCell, std::shared_ptr<PlacementData>> placedObjects;
};

}  // namespace OrvaneTeam
