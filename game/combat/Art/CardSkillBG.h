#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "combat/Art/ArtRows.h"

namespace OrvaneTeam {

// A card's background and frame by rarity.
class CardSkillBG {
 public:
  std::vector<CardSkillBg> listCardBg;
  // Absent until the first lookup builds it; never rebuilt afterwards.
  std::optional<std::map<CardSkillType, CardSkillBgData>> classIconDict;

  void InitDictionary();
  // Empty when the rarity has no row.
  std::string GetBgCardSkill(CardSkillType type);
  std::string GetIconCardSkill(CardSkillType type);

 private:
  const CardSkillBgData* Find(CardSkillType type);
};
ENGINE_JSON(CardSkillBG, listCardBg)

}  // namespace OrvaneTeam
