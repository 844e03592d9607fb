#pragma once
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "foundation/Config/RewardData.h"

namespace OrvaneTeam {

// One non-combat event: the text it shows and its rewards.
struct ConfigEventEntity {
  std::string id;
  std::string text;
  std::vector<RewardData> reward;
  bool operator==(const ConfigEventEntity&) const = default;
};
ENGINE_JSON(ConfigEventEntity, id, text, reward)

// The contents "NormalJsonEvent", "BadJsonEvent", "LuckyJsonEvent" and "TradeJsonEvents".
struct RandomEventData {
  std::vector<ConfigEventEntity> event_list;
};
ENGINE_JSON(RandomEventData, event_list)

}  // namespace OrvaneTeam
