#pragma once
#include <string>

#include "foundation/Config/RandomEventData.h"
#include "foundation/Data/IDataLoader.h"
#include "foundation/Data/OrderedMap.h"

namespace OrvaneTeam {

// Fills the four event tables of GameData, one content after the other; a missing or bad content leaves its
// table unchanged.
class ConfigEventDataLoader : public IDataLoader {
 public:
  engine::Task<void> LoadData() override;
  // Adds the content's events under their ids; the first entry with an id wins.
  static engine::Task<void> LoadEvent(OrderedMap<std::string, ConfigEventEntity>& table, std::string key);
};

}  // namespace OrvaneTeam
