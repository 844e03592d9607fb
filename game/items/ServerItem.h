#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "items/ItemEnums.h"
#include "items/ItemStatEntry.h"

namespace OrvaneTeam {

// One inventory entry or reward as the server sends it. `configId` names a member of the enumeration that
// `type` implies (CurrencyId, ChestID, DungeonType, EStoneType) or, for gear, a catalogue id.
struct ServerItem {
  std::string id;
  std::string userId;
  std::string configId;
  ServerItemType type = ServerItemType::currency;
  int32_t amount = 0;
  EChestType chestType = EChestType::character;
  EChestRarity chestRarity = EChestRarity::normal;
  std::optional<ItemRarities> rarity;
  std::vector<ItemStatEntry> mainStats;
  std::vector<ItemStatEntry> subStats;
  bool operator==(const ServerItem&) const = default;
};
ENGINE_JSON(ServerItem, id, userId, configId, type, amount, chestType, chestRarity, rarity, mainStats, subStats)

}  // namespace OrvaneTeam
