/*
 * Keeps occupancy as a map from cell to a shared record, so the cells one object covers lead to
 * the same PlacementData. Adding checks the covered cells before it writes to the map; removal can
 * start from whichever covered cell is given and finds the rest through the record's own list.
 */
#include "journey/Prototypes/GridData.h"

#include "engine/log/Debug.h"

namespace OrvaneTeam {

bool GridData::AddObjectAt(GridCell cell, GridSize size, int ID, int placedObjectIndex) {
  const std::vector<GridCell> cells = CoveredCells(cell, size);
  for (const GridCell& c : cells)
    if (IsPositionOccupied(c)) {
      engine::Debug::LogError("Dictionary already contains this cell positiojn " + c.ToString());
      return false;
    }
  auto data = std::make_shared<PlacementData>(PlacementData{cells, ID, placedObjectIndex});
  for (const GridCell& c : cells) placedObjects[c] = data;
  return true;
}

bool GridData::CanPlaceObejctAt(GridCell cell, GridSize size) const {
  for (const GridCell& c : CoveredCells(cell, size))
    if (IsPositionOccupied(c)) return false;
  return true;
}

int GridData::GetRepresentationIndex(GridCell cell) const {
  const PlacementData* data = At(cell);
  return data ? data->PlacedObjectIndex : -1;
}

const PlacementData* GridData::At(GridCell cell) const {
  auto it = placedObjects.find(cell);
  return it == placedObjects.end() ? nullptr : it->second.get();
}

void GridData::RemoveObjectAt(GridCell cell) {
  auto it = placedObjects.find(cell);
  if (it == placedObjects.end()) return;
  // This copy of the shared_ptr keeps the record alive while the loop erases the map entries that
  // own it; a reference into the map would dangle.
  const std::shared_ptr<PlacementData> data = it->second;
  for (const GridCell& c : data->occupiedPositions) placedObjects.erase(c);
}

}  // namespace OrvaneTeam
