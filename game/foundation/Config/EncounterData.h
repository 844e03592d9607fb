#pragma once
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "foundation/Config/RewardData.h"

namespace OrvaneTeam {

// One difficulty group (or one dungeon's group): the encounter ids to pick from, the base reward and texts.
struct EncounterDifficultData {
  std::vector<std::string> Encounters;
  std::vector<RewardData> reward;
  std::vector<std::string> text;
  bool operator==(const EncounterDifficultData&) const = default;
};
ENGINE_JSON(EncounterDifficultData, Encounters, reward, text)

// One wave: the enemy ids are the template keys of the monsters.
struct EncounterEntity {
  std::string id;
  std::vector<std::string> enemy_list;
  bool operator==(const EncounterEntity&) const = default;
};
ENGINE_JSON(EncounterEntity, id, enemy_list)

// The content "Encouters".
struct EncounterData {
  EncounterDifficultData EasyEncounters;
  EncounterDifficultData NormalEncounters;
  EncounterDifficultData BossEncounters;
  EncounterDifficultData DungeonTreasureEncounters;
  EncounterDifficultData DungeonForgeEncounters;
  EncounterDifficultData DungeonCreepyEncounters;
  std::vector<EncounterEntity> encounters;
};
ENGINE_JSON(EncounterData, EasyEncounters, NormalEncounters, BossEncounters, DungeonTreasureEncounters,
            DungeonForgeEncounters, DungeonCreepyEncounters, encounters)

}  // namespace OrvaneTeam
