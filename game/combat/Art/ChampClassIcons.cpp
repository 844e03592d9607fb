/*
 * Gives a hero class's badge from a dictionary filled at the first lookup; one built from an empty
 * list still counts as built.
 */
#include "combat/Art/ChampClassIcons.h"

namespace OrvaneTeam {

void ChampClassIcons::InitDictionary() {
  classIconDict = FirstRowDictionary<ChampClass, std::string>(
      classInfoList, [](const CardSkillClassInfo& row) { return row.skillClass; },
      [](const CardSkillClassInfo& row) { return row.classIcon; });
}

std::string ChampClassIcons::GetClassIcon(ChampClass champClass) {
  if (!classIconDict) InitDictionary();
  auto it = classIconDict->find(champClass);
  return it == classIconDict->end() ? std::string() : it->second;
}

}  // namespace OrvaneTeam
