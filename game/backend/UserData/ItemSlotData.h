#pragma once
#include <cstdint>
#include <string>

#include "engine/json/Json.h"
#include "items/ItemEnums.h"

namespace OrvaneTeam {

// The gear worn in one equipment slot as the equip reply names it.
struct ItemSlotData {
  std::string userItemId;
  std::string itemConfigId;
  int32_t level = 0;
  ItemRarities rarity = ItemRarities::Common;
};
ENGINE_JSON(ItemSlotData, userItemId, itemConfigId, level, rarity)

}  // namespace OrvaneTeam
