#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "combat/Art/ArtRows.h"

namespace OrvaneTeam {

// A hero class's badge.
class ChampClassIcons {
 public:
  std::vector<CardSkillClassInfo> classInfoList;
  std::optional<std::map<ChampClass, std::string>> classIconDict;

  void InitDictionary();
  // Empty when the class has no row.
  std::string GetClassIcon(ChampClass champClass);
};
ENGINE_JSON(ChampClassIcons, classInfoList)

}  // namespace OrvaneTeam
