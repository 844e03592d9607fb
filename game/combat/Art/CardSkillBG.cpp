/*
 * Finds a card's background and icon sprites by rarity, through a dictionary built from the rows
 * on first use.
 */
#include "combat/Art/CardSkillBG.h"

namespace OrvaneTeam {

void CardSkillBG::InitDictionary() {
  classIconDict = FirstRowDictionary<CardSkillType, CardSkillBgData>(
      listCardBg, [](const CardSkillBg& row) { return row.cardSkillType; },
      [](const CardSkillBg& row) { return CardSkillBgData{row.spriteBg, row.iconBg}; });
}

// The pointer aims into the dictionary and dies when InitDictionary replaces it, so both getters
// copy the string out at once.
const CardSkillBgData* CardSkillBG::Find(CardSkillType type) {
  if (!classIconDict) InitDictionary();
  auto it = classIconDict->find(type);
  return it == classIconDict->end() ? nullptr : &it->second;
}

std::string CardSkillBG::GetBgCardSkill(CardSkillType type) {
  const CardSkillBgData* data = Find(type);
  return data ? data->spriteBg : std::string();
}

std::string CardSkillBG::GetIconCardSkill(CardSkillType type) {
  const CardSkillBgData* data = Find(type);
  return data ? data->iconBg : std::string();
}

}  // namespace OrvaneTeam
