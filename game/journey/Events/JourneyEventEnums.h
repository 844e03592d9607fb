/*
 * Fixes the numbers of the wheel, chest and blessing kinds and registers their names for
 * conversion to text, so a new enumerator has to go into the matching ENGINE_ENUM list too.
 */
#pragma once
// The argument kinds of the journey-event hub's stat callbacks.
#include <cstdint>

#include "engine/json/EnumNames.h"

enum class FortuneWheelAdjustTypes : int32_t { buff = 0, debuff = 1 };
ENGINE_ENUM(FortuneWheelAdjustTypes, buff, debuff)
enum class FortuneChestAdjustTypes : int32_t { buff = 0, debuff = 1 };
ENGINE_ENUM(FortuneChestAdjustTypes, buff, debuff)
enum class FortuneWheelBuffLevels : int32_t { low = 0, mid = 1, high = 2 };
ENGINE_ENUM(FortuneWheelBuffLevels, low, mid, high)
enum class FortuneChestBuffLevels : int32_t { low = 0, mid = 1, high = 2 };
ENGINE_ENUM(FortuneChestBuffLevels, low, mid, high)
enum class FortuneWheelAttribute : int32_t { atk = 0, hp = 1, maxHp = 2, def = 3, xp = 4, commonSkill = 5 };
ENGINE_ENUM(FortuneWheelAttribute, atk, hp, maxHp, def, xp, commonSkill)
enum class FortuneChestAttribute : int32_t { atk = 0, hp = 1, maxHp = 2, def = 3, exp = 4 };
ENGINE_ENUM(FortuneChestAttribute, atk, hp, maxHp, def, exp)
enum class BlessingTypes : int32_t {
  NONE = 0, HP = 1, ATK = 2, MATK = 3, DEF = 4, MDEF = 5, CC = 6, CD = 7, HP_DEF_MDEF = 8, ATK_MATK = 9, CC_CD = 10,
  HEAL = 11,
};
// The numbers run from 0 to 11 without a gap because a rest stop draws one and uses it as an
// index: 8 is HP_DEF_MDEF and picks `animals[8]`.
ENGINE_ENUM(BlessingTypes, NONE, HP, ATK, MATK, DEF, MDEF, CC, CD, HP_DEF_MDEF, ATK_MATK, CC_CD, HEAL)
