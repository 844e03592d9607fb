#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "home/HeroSlot/PlayerHeroSlotData.h"
#include "items/ItemEnums.h"
#include "items/ItemStatEntry.h"

namespace OrvaneTeam {

// The client's copy of one owned gear item, kept in listPlayerItems under its userItemId.
struct PlayerItemData {
  std::string userItemId;
  std::string ItemId;
  int32_t level = 0;
  std::string itemName;
  ItemRarities rarity = ItemRarities::Common;
  ItemTypes itemType = ItemTypes::Armor;
  bool isEquipped = false;
  FormationSlots formationSlot = FormationSlots::Slot01;
  std::vector<ItemStatEntry> mainStats;
  std::vector<ItemStatEntry> subStats;
  bool operator==(const PlayerItemData&) const = default;
};
ENGINE_JSON(PlayerItemData, userItemId, ItemId, level, itemName, rarity, itemType, isEquipped, formationSlot, mainStats,
            subStats)

}  // namespace OrvaneTeam
