/*
 * Answers avatar and star lookups from two dictionaries built together from the same rows, and
 * keeps the first row's avatar as the fallback. A player's avatar id is parsed to a hero name and
 * then takes the same path as a hero.
 */
#include "combat/Art/CharIconApply.h"


namespace OrvaneTeam {

namespace {

// A member name in its exact case, or a decimal value (as the platform's enum parse reads it).
std::optional<CharacterName> ReadAvatarId(const std::string& id) {
  CharacterName name{};
  if (!engine::TryParseEnum(id, name)) return std::nullopt;
  return name;
}

}  // namespace

void CharIconApply::InitDictionary() {
  iconTypeDict = FirstRowDictionary<CharacterName, std::string>(
      listIconType, [](const CharIconType& row) { return row.chamName; },
      [](const CharIconType& row) { return row.iconSmall; });
  starRatingDict = FirstRowDictionary<CharacterName, int32_t>(
      listIconType, [](const CharIconType& row) { return row.chamName; },
      [](const CharIconType& row) { return row.starRating; });
  // First by position in the list, not by the map's key order; empty when there are no rows.
  _firstAvatar = listIconType.empty() ? std::string() : listIconType.front().iconSmall;
}

void CharIconApply::EnsureDictionary() {
  if (!iconTypeDict || !starRatingDict) InitDictionary();
}

std::string CharIconApply::GetIconType(CharacterName name) {
  EnsureDictionary();
  auto it = iconTypeDict->find(name);
  return it == iconTypeDict->end() ? _firstAvatar : it->second;
}

int32_t CharIconApply::GetStarByCharacterName(CharacterName name) {
  EnsureDictionary();
  auto it = starRatingDict->find(name);
  return it == starRatingDict->end() ? 0 : it->second;
}

std::string CharIconApply::getUserAvatar(const std::string& avatarId) {
  EnsureDictionary();
  // An id that parses but has no row falls back inside GetIconType; only text that does not parse
  // reaches the last line.
  if (auto name = ReadAvatarId(avatarId)) return GetIconType(*name);
  return _firstAvatar;
}

}  // namespace OrvaneTeam
