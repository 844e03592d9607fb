#pragma once
#include <optional>
#include <string>
#include <vector>

#include "combat/Stats/CharacterName.h"
#include "engine/core/Math.h"
#include "engine/json/Json.h"

namespace OrvaneTeam {

// The battle scene's places (a data asset): the heroes' spawn points that a formation slot's placeInMap
// indexes, the monsters' spawn points, the run-away corners, and the waves the scene fights by itself.
struct BattleSceneLayout {
  static constexpr const char* kContentKey = "BattleSceneLayout";

  std::vector<std::vector<float>> heroPlaces;
  std::vector<std::vector<float>> monsterPlaces;
  std::vector<std::vector<float>> corners;
  std::vector<std::vector<CharacterName>> waves;

  // A point written as [x, y, z] (missing coordinates are 0).
  static engine::Vector3 ToVector(const std::vector<float>& point);
  // The asset, or none (logged) when it is missing or does not parse.
  static std::optional<BattleSceneLayout> Load();
};
ENGINE_JSON(BattleSceneLayout, heroPlaces, monsterPlaces, corners, waves)

}  // namespace OrvaneTeam
