/*
 * Fills one picker tile from an item: it keeps a copy, sets the catalogue icon, or no sprite
 * without an icon manager, and shows the frame while the item is equipped.
 */
#include "items/Forge/ForgePanelSelectItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "journey/RewardSystem/RewardIconManager.h"

namespace OrvaneTeam {

void ForgePanelSelectItem::Show(const PlayerItemData& item) {
  _item = item;
  if (_itemIcon) {
    const RewardIconManager* icons = RewardIconManager::GetInstance();
    _itemIcon->SetSprite(icons != nullptr ? icons->GetItemIcon(item.ItemId) : std::nullopt);
  }
  if (engine::GameObject* frame = _heroFrame.get()) frame->SetActive(item.isEquipped);
}

}  // namespace OrvaneTeam
