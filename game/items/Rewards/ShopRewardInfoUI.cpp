/*
 * Draws one reward tile from any of three reward shapes, with each Show setting the icon, the
 * amount and the rarity frame. Each path switches the frame on or off explicitly, so a tile never
 * depends on how its template was left.
 */
#include "items/Rewards/ShopRewardInfoUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerRecords.h"
#include "items/Rewards/RewardInfo.h"
#include "items/Rewards/SpriteInt.h"
#include "items/ServerItem.h"
#include "journey/Catalogue/GearFrameData.h"
#include "journey/RewardSystem/RewardIconManager.h"

namespace OrvaneTeam {

namespace {
const RewardIconManager* Icons() { return RewardIconManager::GetInstance(); }
}  // namespace

void ShopRewardInfoUI::SetAmount(int amount) {
  if (_amountTxt) _amountTxt->SetText("x" + std::to_string(amount));
}

void ShopRewardInfoUI::HideFrame() {
  if (_bgRarity) _bgRarity->gameObject().SetActive(false);
}

void ShopRewardInfoUI::ShowFrame(int rarity) {
  if (!_bgRarity) return;
  // A missing table and a rarity without an entry both end as null and hide the frame, so no
  // earlier picture stays behind.
  const GearFrame* frame = gearFrameData ? gearFrameData->GetFrameByRarity(static_cast<ItemRarities>(rarity)) : nullptr;
  if (frame == nullptr) {
    HideFrame();
    return;
  }
  _bgRarity->SetSprite(std::string_view(frame->frame));
  _bgRarity->gameObject().SetActive(true);
}

void ShopRewardInfoUI::Show(const RewardInfo& reward) {
  if (_icon) _icon->SetSprite(Icons() ? Icons()->GetRewardSprite(reward.rewardType) : std::nullopt);
  SetAmount(reward.amount);
  HideFrame();
}

void ShopRewardInfoUI::Show(const ServerItem& item) {
  if (_icon) _icon->SetSprite(Icons() ? Icons()->GetServerItemIcon(item) : std::nullopt);
  SetAmount(item.amount);
  if (item.rarity && *item.rarity != ItemRarities::None) {
    ShowFrame(static_cast<int>(*item.rarity));
  } else {
    HideFrame();
  }
}

void ShopRewardInfoUI::Show(const SpriteInt& item) {
  if (_icon) _icon->SetSprite(item.sprite);
  SetAmount(item.number);
  if (item.rarity != static_cast<int>(ItemRarities::None)) {
    ShowFrame(item.rarity);
  } else if (item.type == ShardType::Character) {
    // A character shard without a rarity has no picture to look up, so the frame is switched on
    // with the sprite it already has.
    if (_bgRarity) _bgRarity->gameObject().SetActive(true);
  } else {
    HideFrame();
  }
}

}  // namespace OrvaneTeam
