/*
 * Fills the shared encounter tables from one content, then loads a day plan for each dungeon type.
 * Everything is stored with try_emplace, so a key that is already there keeps its old entry.
 */
#include "foundation/Config/EncoutersDataLoader.h"

#include <string>

#include "foundation/Config/GameData.h"
#include "foundation/Loaders/DataLoader.h"

namespace OrvaneTeam {

engine::Task<void> EncoutersDataLoader::LoadData() {
  auto info = co_await DataLoader::LoadAndParseJson<EncounterData>("Encouters", true);
  if (!info.ErrorMessage.empty()) co_return;
  auto& data = info.ResultData;
  for (auto& entry : data.encounters) GameData::DictEncounters.try_emplace(entry.id, entry);

  GameData::DictEncountersDifficult.try_emplace(BattleDifficult::EasyBattle, data.EasyEncounters);
  GameData::DictEncountersDifficult.try_emplace(BattleDifficult::NormalBattle, data.NormalEncounters);
  GameData::DictEncountersDifficult.try_emplace(BattleDifficult::Boss, data.BossEncounters);

  GameData::DictDungeonBattleEncounters.try_emplace(DungeonType::Treasure, data.DungeonTreasureEncounters);
  GameData::DictDungeonBattleEncounters.try_emplace(DungeonType::Forge, data.DungeonForgeEncounters);
  GameData::DictDungeonBattleEncounters.try_emplace(DungeonType::Creepy, data.DungeonCreepyEncounters);

  for (const auto type : engine::EnumValues<DungeonType>()) {
    // The type's name completes the content key, so Forge gives "DungeonForge"; renaming an enum
    // member would change the content asked for.
    const std::string key = "Dungeon" + std::string(engine::EnumName(type));
    auto journey = co_await DataLoader::LoadAndParseJson<JourneyConfigEntity>(key, true);
    // A plan that fails to load leaves no entry for its type, and the loop goes on with the next.
    if (journey.ErrorMessage.empty()) GameData::DictDungeonJourneyConfig.try_emplace(type, std::move(journey.ResultData));
  }
}

}  // namespace OrvaneTeam
