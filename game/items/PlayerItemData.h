/*
 * Holds one gear item on the client and its JSON mapping. Server items arrive through
 * ItemConfigWrapper::ToPlayerItemData, while ItemSystem builds local ones.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "foundation/Data/NullWhenEmpty.h"
#include "home/HeroSlot/PlayerHeroSlotData.h"
#include "items/ItemEnums.h"
#include "items/ItemStatEntry.h"

namespace OrvaneTeam {

// The client's copy of one owned gear item, kept in listPlayerItems under its userItemId.
struct PlayerItemData {
  std::string userItemId;
  // The catalogue id, which several owned items can share; userItemId tells them apart.
  std::string ItemId;
  int32_t level = 0;
  std::string itemName;
  ItemRarities rarity = ItemRarities::Common;
  ItemTypes itemType = ItemTypes::Armor;
  bool isEquipped = false;
  // A default-built item has Slot01 with isEquipped false, so the slot alone does not prove that
  // it is worn. ToPlayerItemData writes None when the server sends no slot.
  FormationSlots formationSlot = FormationSlots::Slot01;
  std::vector<ItemStatEntry> mainStats;
  std::vector<ItemStatEntry> subStats;
  bool operator==(const PlayerItemData&) const = default;
};
// The members are listed by hand, so a new one must be added here to take part in the JSON.
ENGINE_JSON_MEMBERS(PlayerItemData, NullWhenEmpty("userItemId", &PlayerItemData::userItemId),
                    NullWhenEmpty("ItemId", &PlayerItemData::ItemId), ENGINE_JSON_FIELD(PlayerItemData, level),
                    NullWhenEmpty("itemName", &PlayerItemData::itemName), ENGINE_JSON_FIELD(PlayerItemData, rarity),
                    ENGINE_JSON_FIELD(PlayerItemData, itemType), ENGINE_JSON_FIELD(PlayerItemData, isEquipped),
                    ENGINE_JSON_FIELD(PlayerItemData, formationSlot),
                    NullWhenEmpty("mainStats", &PlayerItemData::mainStats),
                    NullWhenEmpty("subStats", &PlayerItemData::subStats))

}  // namespace OrvaneTeam
