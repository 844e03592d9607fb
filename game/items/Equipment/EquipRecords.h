#pragma once
// The equip request's body and reply.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/Records/HeroSlotRecords.h"
#include "backend/UserData/ItemSlotData.h"
#include "combat/Stats/Stats.h"
#include "engine/json/Json.h"
#include "foundation/Data/OrderedMap.h"
#include "items/ItemEnums.h"

namespace OrvaneTeam {

struct ItemEquipSender {
  std::string userItemId;
  int32_t heroSlotNumber = 0;
  int32_t itemSlotEnum = 0;
};
ENGINE_JSON(ItemEquipSender, userItemId, heroSlotNumber, itemSlotEnum)

// A hero slot as a gear answer sends it, with the gear worn in each equipment slot.
struct ItemEquipMessageData {
  int32_t slotNumber = 0;
  std::optional<std::string> userCharacterId;
  int32_t level = 0;
  int32_t star = 0;
  std::string characterName;
  Stats stats;
  int32_t placeInMap = 0;
  int64_t power = 0;
  OrderedMap<ItemTypes, ItemSlotData> itemSlots;

  // The plain hero slot record (without the gear, which UpdateEquipmentSlotData writes).
  HeroSlotWrapper ToHeroSlot() const;
};
ENGINE_JSON(ItemEquipMessageData, slotNumber, userCharacterId, level, star, characterName, stats, placeInMap, power,
            itemSlots)

struct ItemEquipMessageCallback {
  int code = 0;
  std::string message;
  std::vector<ItemEquipMessageData> data;
};
ENGINE_JSON(ItemEquipMessageCallback, code, message, data)

}  // namespace OrvaneTeam
