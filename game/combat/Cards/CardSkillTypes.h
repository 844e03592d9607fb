#pragma once
#include <cstdint>

#include "engine/json/EnumNames.h"

namespace OrvaneTeam {

// A card's rarity; the choice draws cards by it.
enum class CardSkillType : int32_t { Common = 0, Epic = 1, Legendary = 2 };
ENGINE_ENUM(CardSkillType, Common, Epic, Legendary)

// The group of heroes a card acts on; None: no group, only the named hero where the card's kind uses one.
enum class TargetType : int32_t { RangedHeroes = 0, MeeleeHeroes = 1, AllHeroes = 2, None = 3 };
ENGINE_ENUM(TargetType, RangedHeroes, MeeleeHeroes, AllHeroes, None)

enum class BuffType : int32_t {
  ATK = 0,
  HP = 1,
  DEF = 2,
  RAGE_GAINED = 3,
  CRIT_CHANGE = 4,
  CRIT_DAMAGE = 5,
  MAX_HP = 6,
  SPELL_DAMAGE = 7,
  SHIELD_BY_MAXHP = 8,
  RAGE = 9,
  SPELL_CRIT = 10,
};
ENGINE_ENUM(BuffType, ATK, HP, DEF, RAGE_GAINED, CRIT_CHANGE, CRIT_DAMAGE, MAX_HP, SPELL_DAMAGE, SHIELD_BY_MAXHP, RAGE,
            SPELL_CRIT)

}  // namespace OrvaneTeam
