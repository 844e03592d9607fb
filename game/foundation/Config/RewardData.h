/*
 * Defines a reward as a kind and an amount, the form shared by events, encounter groups and
 * journey days in their JSON data.
 */
#pragma once
#include <cstdint>

#include "engine/json/Json.h"

namespace OrvaneTeam {

enum class RewardType : int32_t {
  Exp = 0,
  Gold = 1,
  Gem = 2,
  MaxHP = 3,
  Atk = 4,
  Def = 5,
  Hp = 6,
  Spell = 7,
  RageGained = 8,
  CritChance = 9,
  CritDamage = 10,
  ShieldByMaxHp = 11,
  Rage = 12,
  SpellCrit = 13,
  CommonSkill = 14,
  Energy = 15,
  Hammer = 16,
  Meat = 17,
  DungeonTreasureTicket = 18,
  DungeonForgeTicket = 19,
  DungeonCreepyTicket = 20,
  ChestEquipmentRare = 21,
  ChestCharacterRare = 22,
  MaxEnergy = 23,
  GuildPoint = 24,
  blue_stone = 25,
  yellow_stone = 26,
  red_stone = 27,
};
// Lists the same members as the enum; a new one belongs in both.
ENGINE_ENUM(RewardType, Exp, Gold, Gem, MaxHP, Atk, Def, Hp, Spell, RageGained, CritChance, CritDamage, ShieldByMaxHp,
            Rage, SpellCrit, CommonSkill, Energy, Hammer, Meat, DungeonTreasureTicket, DungeonForgeTicket,
            DungeonCreepyTicket, ChestEquipmentRare, ChestCharacterRare, MaxEnergy, GuildPoint, blue_stone,
            yellow_stone, red_stone)

// One run reward: an amount of at most 1 is a fraction (shown as a percentage), a larger one a flat value.
struct RewardData {
  // A default reward is Exp with amount 0, so a kind that was never set cannot be told from a real
  // Exp reward.
  RewardType reward_type = RewardType::Exp;
  float amount = 0.0f;
  bool operator==(const RewardData&) const = default;
};
ENGINE_JSON(RewardData, reward_type, amount)

}  // namespace OrvaneTeam
