#pragma once
#include <map>
#include <string>
#include <vector>

#include "combat/Cards/CardSkillTypes.h"
#include "engine/json/Json.h"
// The hero catalogue's art entries (CharIconType, CardSkillClassInfo) are the rows of two of these tables.
#include "journey/Catalogue/ObjectsDatabaseOs.h"

namespace OrvaneTeam {

// Sprites are content sprite keys; an empty key is no sprite.

struct CardSkillBg {
  CardSkillType cardSkillType = CardSkillType::Common;
  std::string spriteBg;
  std::string iconBg;
};
ENGINE_JSON(CardSkillBg, cardSkillType, spriteBg, iconBg)

struct CardSkillBgData {
  std::string spriteBg;
  std::string iconBg;
};

struct CardSkillIconType {
  TargetType targetType = TargetType::RangedHeroes;
  std::string iconType;
};
ENGINE_JSON(CardSkillIconType, targetType, iconType)

// The dictionary of an art table: the first row with a key wins, later rows with the same key are ignored.
template <class Key, class Value, class Row, class GetKey, class GetValue>
std::map<Key, Value> FirstRowDictionary(const std::vector<Row>& rows, GetKey getKey, GetValue getValue) {
  std::map<Key, Value> dict;
  for (const Row& row : rows) dict.try_emplace(getKey(row), getValue(row));
  return dict;
}

}  // namespace OrvaneTeam
