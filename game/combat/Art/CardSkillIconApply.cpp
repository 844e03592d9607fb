/*
 * Resolves a target group's icon through a dictionary built at the first lookup; later edits to
 * listIconType need another InitDictionary call to show.
 */
#include "combat/Art/CardSkillIconApply.h"

namespace OrvaneTeam {

void CardSkillIconApply::InitDictionary() {
  iconTypeDict = FirstRowDictionary<TargetType, std::string>(
      listIconType, [](const CardSkillIconType& row) { return row.targetType; },
      [](const CardSkillIconType& row) { return row.iconType; });
}

std::string CardSkillIconApply::GetIconType(TargetType type) {
  if (!iconTypeDict) InitDictionary();
  auto it = iconTypeDict->find(type);
  return it == iconTypeDict->end() ? std::string() : it->second;
}

}  // namespace OrvaneTeam
