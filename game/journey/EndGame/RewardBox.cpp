/*
 * Fills one reward entry. A common skill takes its icon and name from the card that comes with it;
 * other kinds take a sprite from RewardIconManager and an amount text. A missing card or sprite is
 * logged and leaves the widget it would have filled unchanged.
 */
#include "journey/EndGame/RewardBox.h"

#include <charconv>

#include "engine/json/EnumNames.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "journey/RewardSystem/RewardIconManager.h"
#include "journey/SkillChoice/SkillCard.h"

namespace OrvaneTeam {
namespace {
// The shortest decimal form that reads back as the same 32-bit float: 0.1 x 100 prints as 10.
std::string Shortest(float value) {
  char buffer[32];
  // to_chars writes no terminator, so the string is built from the range up to end; on an error
  // std::to_string takes over.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc{} ? std::string(buffer, end) : std::to_string(value);
}
}  // namespace

std::string RewardBox::AmountText(float amount) {
  // Both bounds belong to the percentage range: 0.25 gives 25% and 1 gives 100%, while 1.5 stays
  // 1.5.
  if (amount >= -1 && amount <= 1) return Shortest(amount * 100) + "%";
  return Shortest(amount);
}

void RewardBox::SetupReward(RewardType rewardType, float rewardAmount, const SkillCard* cardCommonBuff) {
  if (rewardType == RewardType::CommonSkill) {
    if (cardCommonBuff == nullptr) {
      engine::Debug::LogWarning("A common-skill reward without its card");
      return;
    }
    if (iconReward && cardCommonBuff->iconCardSkill) iconReward->SetSprite(*cardCommonBuff->iconCardSkill);
    if (numberReward) numberReward->SetText(cardCommonBuff->name);
    return;
  }
  // The two steps are independent: the amount is written even when no sprite was found.
  LoadRewardIcon(rewardType);
  if (numberReward) numberReward->SetText(AmountText(rewardAmount));
}

void RewardBox::LoadRewardIcon(RewardType rewardType) {
  RewardIconManager* icons = RewardIconManager::GetInstance();
  std::optional<engine::Sprite> sprite = icons ? icons->GetRewardSprite(rewardType) : std::nullopt;
  if (!sprite) {
    engine::Debug::LogError("Sprite not preloaded for " + std::string(engine::EnumToString(rewardType)));
    return;
  }
  if (iconReward) iconReward->SetSprite(*sprite);
}

}  // namespace OrvaneTeam
