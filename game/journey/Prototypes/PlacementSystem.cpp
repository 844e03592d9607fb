/*
 * Places enemies on randomly chosen markers and heroes on free grid cells, and moves placed
 * objects between cells. Occupancy lives in two grids, one for catalogue entries with ID 0 and one
 * for the rest, so an object in one does not block the other. Awake either spawns the enemies or
 * clears the selection; heroes come through StartPlacement. MoveObject changes the grid's records
 * only and leaves the scene object's transform to its caller.
 */
#include "journey/Prototypes/PlacementSystem.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <set>

#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "journey/Prototypes/DraggableObject.h"

namespace OrvaneTeam {

GridCell PlacementSystem::CellOf(engine::Vector3 world) {
  // A plain cast would round toward zero and put both -0.5 and 0.5 in cell 0; floor puts -0.5 in
  // cell -1.
  return {static_cast<int>(std::floor(world.x)), static_cast<int>(std::floor(world.z)), 0};
}

engine::Vector3 PlacementSystem::CellCentre(GridCell cell) {
  return {static_cast<float>(cell.x) + 0.5f, 0.0f, static_cast<float>(cell.y) + 0.5f};
}

void PlacementSystem::Awake() {
  if (type == ObjectType::Enemy)
    SpawnEnemies();
  else
    StopPlacement();
}

void PlacementSystem::StopPlacement() {
  selectedObjectIndex = -1;
  if (gridVisualization) gridVisualization->SetActive(false);
}

void PlacementSystem::StartPlacement(ObjectType placementType) {
  if (placementType == ObjectType::Enemy) {
    SpawnEnemies();
    return;
  }
  if (CatalogueCount() == 0) return;
  selectedObjectIndex = engine::Random::Range(0, CatalogueCount());
  SpawnPlayer();
}

void PlacementSystem::SpawnEnemies() {
  if (PlaceEnemy.empty() || EnemyPrefab.empty()) {
    engine::Debug::LogWarning("Danh sách vị trí hoặc prefab Enemy rỗng!");
    return;
  }
  // Markers are removed from this copy as they are used, so PlaceEnemy stays whole for another
  // call.
  std::vector<engine::Ref<engine::Transform>> markers = PlaceEnemy;
  std::set<std::tuple<float, float, float>> used;
  for (auto& enemy : EnemyPrefab) {
    if (markers.empty()) {
      engine::Debug::LogWarning("Không đủ vị trí để spawn tất cả enemy!");
      return;
    }
    int found = -1;
    // Draws at most as many times as there are markers left. A draw is rejected when its exact
    // position is already used, which happens when two markers coincide.
    for (size_t tries = markers.size(); tries > 0 && found < 0; --tries) {
      const int pick = engine::Random::Range(0, static_cast<int>(markers.size()));
      const engine::Vector3 at = markers[static_cast<size_t>(pick)]->position();
      if (!used.count({at.x, at.y, at.z})) found = pick;
    }
    if (found < 0) {
      engine::Debug::LogWarning("Không tìm thấy vị trí khả dụng!");
      return;
    }
    const engine::Vector3 at = markers[static_cast<size_t>(found)]->position();
    if (enemy) {
      enemy->SetActive(true);
      enemy->transform().SetPosition(at);
      enemy->transform().SetEulerAngles({0, -90, 0});
    }
    used.insert({at.x, at.y, at.z});
    markers.erase(markers.begin() + found);
  }
}

GridData& PlacementSystem::GridFor(int catalogueIndex) {
  return database.objectsData[static_cast<size_t>(catalogueIndex)].ID == 0 ? floorData : furnitureData;
}

void PlacementSystem::SpawnPlayer() {
  if (PlaceEnemy.empty() || CatalogueCount() == 0) return;
  const int marker = engine::Random::Range(0, static_cast<int>(PlaceEnemy.size()));
  const engine::Vector3 at = PlaceEnemy[static_cast<size_t>(marker)]->position();
  selectedObjectIndex = engine::Random::Range(0, CatalogueCount());
  const ObjectData& entry = database.objectsData[static_cast<size_t>(selectedObjectIndex)];
  const GridCell cell = CellOf(at);
  // Only on free cells: a hero over another would leave the grid's record of both wrong.
  if (GridFor(selectedObjectIndex).CanPlaceObejctAt(cell, SizeOf(entry))) {
    engine::GameObject* prefab = engine::Templates::Get(entry.Prefab);
    engine::GameObject* hero = prefab ? engine::Instantiate(prefab, nullptr, false) : nullptr;
    if (hero) {
      hero->transform().SetPosition(at);
      hero->transform().SetEulerAngles({0, 120, 0});
      // A placed hero can be dragged to another free cell.
      auto* drag = hero->GetComponent<DraggableObject>();
      if (drag == nullptr) drag = hero->AddComponent<DraggableObject>();
      drag->placementSystem = this;
    }
    // The list grows before the record is made, so size - 1 is the new entry's own index: with two
    // objects already placed, it is 2.
    placedObject.emplace_back(hero);
    GridFor(selectedObjectIndex)
        .AddObjectAt(cell, SizeOf(entry), entry.ID, static_cast<int>(placedObject.size()) - 1);
    // Only a successful placement uses up the marker; one whose cells were taken stays available
    // for a later call.
    PlaceEnemy.erase(PlaceEnemy.begin() + marker);
  }
  selectedObjectIndex = -1;
}

bool PlacementSystem::CheckPlacementValidity(GridCell cell, int index) {
  if (index < 0 || index >= CatalogueCount()) return false;
  return GridFor(index).CanPlaceObejctAt(cell, SizeOf(database.objectsData[static_cast<size_t>(index)]));
}

bool PlacementSystem::MoveObject(GridCell oldPosition, GridCell newPosition) {
  for (GridData* grid : {&floorData, &furnitureData}) {
    const PlacementData* found = grid->At(oldPosition);
    if (found == nullptr) continue;
    // Taken by value, because RemoveObjectAt drops the record that found points to.
    const PlacementData moving = *found;
    const GridCell origin = moving.occupiedPositions.front();
    GridSize size{1, 1};
    // Rebuilds the footprint from the covered cells, whose first is the lowest corner. Cells (3,
    // 5), (3, 6), (4, 5) and (4, 6) give w = 4 - 3 + 1 = 2 and h = 6 - 5 + 1 = 2.
    for (const GridCell& c : moving.occupiedPositions) {
      size.w = std::max(size.w, c.x - origin.x + 1);
      size.h = std::max(size.h, c.y - origin.y + 1);
    }
    // The old cells are freed first so that the object does not block itself: one that is 2 wide
    // at x 3 can then move to x 4, although it covered that cell before.
    grid->RemoveObjectAt(oldPosition);
    if (grid->AddObjectAt(newPosition, size, moving.ID, moving.PlacedObjectIndex)) return true;
    // Restores from origin rather than oldPosition, which may be any cell of the object and would
    // shift it.
    grid->AddObjectAt(origin, size, moving.ID, moving.PlacedObjectIndex);
    return false;
  }
  return false;
}

}  // namespace OrvaneTeam
