/*
 * Loads the four event contents in turn and adds their entries to the GameData tables by id.
 */
#include "foundation/Config/ConfigEventDataLoader.h"

#include "foundation/Config/GameData.h"
#include "foundation/Loaders/DataLoader.h"

namespace OrvaneTeam {

engine::Task<void> ConfigEventDataLoader::LoadData() {
  co_await LoadEvent(GameData::DictNormalEvent, "NormalJsonEvent");
  co_await LoadEvent(GameData::DictBadEvent, "BadJsonEvent");
  co_await LoadEvent(GameData::DictLuckyEvent, "LuckyJsonEvent");
  co_await LoadEvent(GameData::DictTradeEvent, "TradeJsonEvents");
}

// The key is taken by value, so it lives on in the coroutine's frame across the await; the table
// has to outlive the load, as GameData's statics do.
engine::Task<void> ConfigEventDataLoader::LoadEvent(OrderedMap<std::string, ConfigEventEntity>& table, std::string key) {
  auto info = co_await DataLoader::LoadAndParseJson<RandomEventData>(key, true);
  if (!info.ErrorMessage.empty()) co_return;
  for (auto& entry : info.ResultData.event_list) table.try_emplace(entry.id, entry);
}

}  // namespace OrvaneTeam
