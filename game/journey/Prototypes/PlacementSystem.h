#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "journey/Catalogue/ObjectsDatabaseOs.h"
#include "journey/Prototypes/GridData.h"

namespace OrvaneTeam {

enum class ObjectType : int { Player = 0, Enemy = 1 };

// A scene tool that lays out a battle on a cell grid: enemies scattered over marker points, heroes placed on
// free cells. Grid cells are 1 unit wide on the ground: cell x is world x, cell y is world z, cell z is 0.
class PlacementSystem : public engine::Behaviour {
 public:
  ObjectType type = ObjectType::Player;
  // The hero catalogue: an entry's ID (0: floor), footprint and template key.
  ObjectsDatabaseOs database;
  engine::Ref<engine::GameObject> gridVisualization;
  GridData floorData;
  GridData furnitureData;
  std::vector<engine::Ref<engine::Transform>> PlaceEnemy;
  std::vector<engine::Ref<engine::GameObject>> EnemyPrefab;
  int selectedObjectIndex = -1;
  std::vector<engine::Ref<engine::GameObject>> placedObject;

  static GridCell CellOf(engine::Vector3 world);
  static engine::Vector3 CellCentre(GridCell cell);

  void Awake() override;
  void StartPlacement(ObjectType placementType);
  void StopPlacement();
  void SpawnEnemies();
  void SpawnPlayer();
  GridData& GridFor(int catalogueIndex);
  static GridSize SizeOf(const ObjectData& entry) { return {entry.Size.x, entry.Size.y}; }
  int CatalogueCount() const { return static_cast<int>(database.objectsData.size()); }
  bool CheckPlacementValidity(GridCell cell, int index);
  // Moves a placed object from its cells at oldPosition to newPosition, keeping its own index and catalogue
  // entry. False (nothing changed) when no object is there or the new cells are taken by another object.
  bool MoveObject(GridCell oldPosition, GridCell newPosition);
  int GetSelectedObjectIndex() const { return selectedObjectIndex; }
};

}  // namespace OrvaneTeam
