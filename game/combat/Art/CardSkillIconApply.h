#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "combat/Art/ArtRows.h"

namespace OrvaneTeam {

// A target group's icon.
class CardSkillIconApply {
 public:
  std::vector<CardSkillIconType> listIconType;
  std::optional<std::map<TargetType, std::string>> iconTypeDict;

  void InitDictionary();
  // Empty when the group has no row.
  std::string GetIconType(TargetType type);
};
ENGINE_JSON(CardSkillIconApply, listIconType)

}  // namespace OrvaneTeam
