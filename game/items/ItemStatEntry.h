#pragma once
#include "engine/json/Json.h"
#include "items/ItemEnums.h"

namespace OrvaneTeam {

// One stat line of a gear item.
struct ItemStatEntry {
  ItemStatTypes statType = ItemStatTypes::Attack;
  float statValue = 0.0f;
  bool operator==(const ItemStatEntry&) const = default;
};
ENGINE_JSON(ItemStatEntry, statType, statValue)

}  // namespace OrvaneTeam
