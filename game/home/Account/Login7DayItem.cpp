/*
 * Fills one tile of the seven-day login with the data it is given. SetData hands the first two
 * rewards to SetReward, which writes the amount and gets the picture from EventIcon. A widget that
 * is not set is skipped, so a tile may lack some of its parts.
 */
#include "home/Account/Login7DayItem.h"

#include "engine/content/ContentStore.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "journey/RewardSystem/RewardIconManager.h"

namespace OrvaneTeam {

std::optional<engine::Sprite> Login7DayItem::EventIcon(RewardType type) {
  // Once the icon service exists its answer is returned as it is; the content lookups below run
  // only without the service.
  if (RewardIconManager* icons = RewardIconManager::GetInstance()) return icons->GetEventRewardSprite(type);
  const std::string name = engine::EnumToString(type);
  if (auto icon = engine::ContentStore::ReadSprite("EventIcon_" + name)) return icon;
  return engine::ContentStore::ReadSprite(name);
}

void Login7DayItem::SetReward(const SevenDayReward& reward, int day, engine::Text* quantity, engine::Image* icon) {
  if (quantity != nullptr) quantity->SetText("x" + std::to_string(reward.value));
  if (icon != nullptr) icon->SetSprite(EventIcon(reward.type));
  engine::Debug::Log("Reward Day " + std::to_string(day) + " has been set to " + engine::EnumToString(reward.type));
}

void Login7DayItem::SetData(const std::vector<SevenDayReward>& rewards, int day,
                            const std::optional<engine::Sprite>& background, bool claimed) {
  if (!rewards.empty()) SetReward(rewards[0], day, _txtQuantity1.get(), _iconReward1.get());
  // A day with a single reward leaves the second slot untouched.
  if (rewards.size() >= 2) SetReward(rewards[1], day, _txtQuantity2.get(), _iconReward2.get());
  if (_bgItem) _bgItem->SetSprite(background);
  if (_checkBox) _checkBox->SetActive(claimed);
  if (_maskObj) _maskObj->SetActive(claimed);
}

}  // namespace OrvaneTeam
