/*
 * Finds reward icons by kind through dictionaries that are filled from the lists on the first
 * lookup. Later changes to a list do not show until its init method is called again, which
 * rebuilds the dictionary.
 */
#include "journey/RewardSystem/RewardIconDataStory.h"

namespace OrvaneTeam {

void RewardIconDataStory::InitIconStoryline() {
  iconDictionaryStoryline.emplace();
  for (const auto& entry : rewardStoryLine) iconDictionaryStoryline->emplace(entry.typeReward, entry.icon);
}

std::optional<engine::Sprite> RewardIconDataStory::GetIconForStoryline(RewardType type) {
  if (!iconDictionaryStoryline) InitIconStoryline();
  auto it = iconDictionaryStoryline->find(type);
  if (it == iconDictionaryStoryline->end()) return std::nullopt;
  return it->second;
}

void RewardIconData::Initialize() {
  iconDictionary.emplace();
  for (const auto& entry : rewardIcons) iconDictionary->emplace(entry.rewardType, entry.icon);
}

std::optional<engine::Sprite> RewardIconData::GetIcon(RewardEndGameType type) {
  if (!iconDictionary) Initialize();
  auto it = iconDictionary->find(type);
  if (it == iconDictionary->end()) return std::nullopt;
  return it->second;
}

// The two reward enums are separate types, so kinds are matched by name. Scanning the list leaves
// the dictionary untouched and the method const. Exp has no namesake in RewardEndGameType and
// yields nothing.
std::optional<engine::Sprite> RewardIconData::GetIcon(RewardType type) const {
  const std::string name = engine::EnumToString(type);
  for (const auto& entry : rewardIcons)
    if (engine::EnumToString(entry.rewardType) == name) return entry.icon;
  return std::nullopt;
}

}  // namespace OrvaneTeam
