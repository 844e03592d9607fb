#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "items/PlayerItemData.h"

namespace OrvaneTeam {

// One owned gear item as the server sends it.
struct ItemConfigWrapper {
  std::string id;
  std::string userId;
  std::string type;
  int32_t amount = 0;
  std::string configId;
  ItemRarities itemRarity = ItemRarities::Common;
  std::string name;
  std::string icon;
  ItemTypes itemType = ItemTypes::Armor;
  std::vector<ItemStatEntry> mainStats;
  std::vector<ItemStatEntry> subStats;
  int32_t level = 0;
  bool isEquipped = false;
  std::optional<FormationSlots> heroSlot;

  // The client's copy: a missing heroSlot means not worn (None), whatever isEquipped says.
  PlayerItemData ToPlayerItemData() const {
    PlayerItemData item;
    item.userItemId = id;
    item.ItemId = configId;
    item.itemName = name;
    item.rarity = itemRarity;
    item.itemType = itemType;
    item.level = level;
    item.isEquipped = isEquipped;
    item.formationSlot = heroSlot.value_or(FormationSlots::None);
    item.mainStats = mainStats;
    item.subStats = subStats;
    return item;
  }
};
ENGINE_JSON(ItemConfigWrapper, id, userId, type, amount, configId, itemRarity, name, icon, itemType, mainStats, subStats,
            level, isEquipped, heroSlot)

}  // namespace OrvaneTeam
