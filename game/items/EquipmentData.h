#pragma once
#include <string>

#include "combat/Stats/CharacterName.h"
#include "engine/json/Json.h"
#include "foundation/Data/OrderedMap.h"
#include "foundation/Data/PlayerRecords.h"
#include "items/EquipmentRarity.h"
#include "items/ItemEnums.h"

namespace OrvaneTeam {

// One gear catalogue entry. The icons are sprite keys of the content store; the client reads only Id and
// iconEquipDict.
struct EquipmentData {
  std::string Id;
  std::string Name;
  std::string Description;
  OrderedMap<EquipmentRarity, std::string> DictIcon;
  OrderedMap<ItemRarities, std::string> iconEquipDict;
  EquipmentTypes EquipType = EquipmentTypes::Armor;
  ItemTypes itemType = ItemTypes::Armor;
  OrvaneTeam::ChampClass ChampClass = OrvaneTeam::ChampClass::None;
};
ENGINE_JSON(EquipmentData, Id, Name, Description, DictIcon, iconEquipDict, EquipType, itemType, ChampClass)

}  // namespace OrvaneTeam
