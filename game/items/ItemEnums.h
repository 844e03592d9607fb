/*
 * Defines the numbers and names of gear stats, rarities and kinds, and of the server's item, chest
 * and stone types. Each enum is followed by an ENGINE_ENUM list of its members, so a new member
 * has to be added in both places.
 */
#pragma once
#include <cstdint>

#include "engine/json/EnumNames.h"

namespace OrvaneTeam {

enum class ItemStatTypes : uint8_t {
  Attack = 0,
  PhysicalDamage = 1,
  SpellDamage = 2,
  Def = 3,
  SpellDefense = 4,
  CritChance = 5,
  CritDamage = 6,
  MaxHP = 7,
  HpRegen = 8,
  HealingAmplification = 9,
  ReturnDamage = 10,
  CooldownReduction = 11,
  AttackSpeed = 12,
};
ENGINE_ENUM(ItemStatTypes, Attack, PhysicalDamage, SpellDamage, Def, SpellDefense, CritChance, CritDamage, MaxHP,
            HpRegen, HealingAmplification, ReturnDamage, CooldownReduction, AttackSpeed)

enum class ItemRarities : int32_t { None = -1, Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4 };
// The names also end up in the gear icon cache key through EnumToString. None lies below the 0 at
// which the random draw in ItemExt starts, so a random rarity is never None.
ENGINE_ENUM(ItemRarities, None, Common, Uncommon, Rare, Epic, Legendary)

// The six gear kinds, which are also the six equipment slots of a hero slot.
enum class ItemTypes : uint8_t { Armor = 0, Helmet = 1, Necklace = 2, Ring = 3, Weapon1 = 4, Weapon2 = 5 };
// ItemExt casts the result of Range(0, 6) to this enum, so the values must run from 0 without gaps
// and a seventh kind needs a higher bound there.
ENGINE_ENUM(ItemTypes, Armor, Helmet, Necklace, Ring, Weapon1, Weapon2)

enum class ServerItemType : int32_t {
  currency = 0,
  equipment = 1,
  chest = 2,
  ticket = 3,
  universalHeroShard = 4,
  energy = 5,
  stone = 6,
};
ENGINE_ENUM(ServerItemType, currency, equipment, chest, ticket, universalHeroShard, energy, stone)

enum class EChestType : int32_t { character = 0, item = 1 };
ENGINE_ENUM(EChestType, character, item)

enum class EChestRarity : int32_t { normal = 0, rare = 1 };
ENGINE_ENUM(EChestRarity, normal, rare)

enum class ChestID : int32_t {
  item_rare_chest = 0,
  item_normal_chest = 1,
  character_rare_chest = 2,
  character_normal_chest = 3,
};
ENGINE_ENUM(ChestID, item_rare_chest, item_normal_chest, character_rare_chest, character_normal_chest)

enum class EStoneType : int32_t { blue_stone = 0, yellow_stone = 1, red_stone = 2 };
ENGINE_ENUM(EStoneType, blue_stone, yellow_stone, red_stone)

}  // namespace OrvaneTeam
