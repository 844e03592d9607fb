/*
 * Numbers the hero rarities from 0 and registers their names for JSON.
 */
#pragma once
#include <cstdint>

#include "engine/json/EnumNames.h"

namespace OrvaneTeam {

enum class CharacterRarities : uint8_t { Normal = 0, Rare = 1, SuperRare = 2 };
ENGINE_ENUM(CharacterRarities, Normal, Rare, SuperRare)

}  // namespace OrvaneTeam
