/*
 * Fills one entry of the end-of-run popups, writing the number first and then looking for an icon.
 * The SetupReward overloads differ in where the icon comes from: the entry's own rewardIconData
 * for an end-of-run kind, RewardIconManager for a server item.
 */
#include "journey/EndGame/RewardEndGameUI.h"

#include "engine/log/Debug.h"
#include "engine/json/EnumNames.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "journey/RewardSystem/RewardIconManager.h"

namespace OrvaneTeam {

void RewardEndGameUI::Awake() {
  if (rewardIconData) rewardIconData->Initialize();
}

void RewardEndGameUI::SetupReward(int numReward, RewardEndGameType rewardType) {
  if (numberReward) numberReward->SetText(std::to_string(numReward));
  std::optional<engine::Sprite> icon = rewardIconData ? rewardIconData->GetIcon(rewardType) : std::nullopt;
  // The warning below also appears when an icon was found but the entry has no image to put it on.
  if (icon && iconReward) {
    iconReward->SetSprite(*icon);
    return;
  }
  engine::Debug::LogWarning("Không tìm thấy icon cho loại phần thưởng: " + engine::EnumToString(rewardType));
}

void RewardEndGameUI::SetupReward(const ServerItem& rewardItem) {
  if (numberReward) numberReward->SetText(std::to_string(rewardItem.amount));
  RewardIconManager* icons = RewardIconManager::GetInstance();
  std::optional<engine::Sprite> icon = icons ? icons->GetServerItemIcon(rewardItem) : std::nullopt;
  if (icon && iconReward) {
    iconReward->SetSprite(*icon);
    return;
  }
  // The type alone, such as currency, would not tell which item lacks its icon.
  engine::Debug::LogWarning("Không tìm thấy icon cho loại phần thưởng: " + engine::EnumToString(rewardItem.type) + " " +
                            rewardItem.configId);
}

}  // namespace OrvaneTeam
