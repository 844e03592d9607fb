#pragma once
#include <cstdint>

#include "engine/json/EnumNames.h"

namespace OrvaneTeam {

// The gear catalogue's own rarity vocabulary (owned items use ItemRarities).
enum class EquipmentRarity : int32_t { Common = 0, UnCommon = 1, Rare = 2, Epic = 3, Legendary = 4 };
ENGINE_ENUM(EquipmentRarity, Common, UnCommon, Rare, Epic, Legendary)

}  // namespace OrvaneTeam
