/*
 * Gives the shapes of the three JSON assets that ItemSystem reads: the gear entries, the settings
 * per rarity, and the words a stat adds to an item's name.
 */
#pragma once
// The data assets behind local gear generation.
#include <cstdint>
#include <string>

#include "engine/json/Json.h"
#include "foundation/Data/OrderedMap.h"
#include "items/ItemEnums.h"

namespace OrvaneTeam {

struct ItemData {
  std::string name;
  std::string icon;
  std::string ItemId;
  ItemTypes itemType = ItemTypes::Armor;
  // CreateItem names the item after the first key of each stat map, so the order of the entries
  // matters.
  OrderedMap<ItemStatTypes, float> mainStats;
  OrderedMap<ItemStatTypes, float> subStats;
};
ENGINE_JSON(ItemData, name, icon, ItemId, itemType, mainStats, subStats)

struct GameItemConfig {
  // GenerateItem takes the first entry of the wanted kind; later ones of that kind are not
  // reached.
  OrderedMap<std::string, ItemData> itemConfigs;
};
ENGINE_JSON(GameItemConfig, itemConfigs)

struct ItemRarityConfigData {
  std::string id;
  int32_t numberOfStats = 0;
  float minBasePercent = 0.0f;
  float maxBasePercent = 0.0f;
};
ENGINE_JSON(ItemRarityConfigData, id, numberOfStats, minBasePercent, maxBasePercent)

struct RarityStatConfig {
  // A rarity without an entry here cannot be generated.
  OrderedMap<ItemRarities, ItemRarityConfigData> statsConfigs;
};
ENGINE_JSON(RarityStatConfig, statsConfigs)

struct StatNameData {
  std::string mainName;
  std::string subName;
};
ENGINE_JSON(StatNameData, mainName, subName)

struct ItemStatNameConfig {
  OrderedMap<ItemStatTypes, StatNameData> statNameConfigs;
};
ENGINE_JSON(ItemStatNameConfig, statNameConfigs)

}  // namespace OrvaneTeam
