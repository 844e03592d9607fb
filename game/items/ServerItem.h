#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "foundation/Data/NullWhenEmpty.h"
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
ENGINE_JSON_MEMBERS(ServerItem, NullWhenEmpty("id", &ServerItem::id), NullWhenEmpty("userId", &ServerItem::userId),
                    NullWhenEmpty("configId", &ServerItem::configId), ENGINE_JSON_FIELD(ServerItem, type),
                    ENGINE_JSON_FIELD(ServerItem, amount), ENGINE_JSON_FIELD(ServerItem, chestType),
                    ENGINE_JSON_FIELD(ServerItem, chestRarity), ENGINE_JSON_FIELD(ServerItem, rarity),
                    NullWhenEmpty("mainStats", &ServerItem::mainStats), NullWhenEmpty("subStats", &ServerItem::subStats))

}  // namespace OrvaneTeam
