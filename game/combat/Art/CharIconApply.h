#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "combat/Art/ArtRows.h"

namespace OrvaneTeam {

// A hero's small avatar and star rating; also the players' avatars by avatar id. While it has a row it never
// answers with no avatar: an unknown hero or id gets the first row's.
class CharIconApply {
 public:
  std::vector<CharIconType> listIconType;
  std::optional<std::map<CharacterName, std::string>> iconTypeDict;
  std::optional<std::map<CharacterName, int32_t>> starRatingDict;

  void InitDictionary();
  std::string GetIconType(CharacterName name);
  // 0 for a hero without a row.
  int32_t GetStarByCharacterName(CharacterName name);
  // The avatar id is a CharacterName member name (exact case) or its decimal value.
  std::string getUserAvatar(const std::string& avatarId);

 private:
  void EnsureDictionary();
  // The dictionary's first entry: the first row's avatar.
  std::string _firstAvatar;
};
ENGINE_JSON(CharIconApply, listIconType)

}  // namespace OrvaneTeam
