/*
 * Fills one gear tile: it keeps its own copy of the item, sets the icon by catalogue id and
 * switches off the label that the tile's layout carries.
 */
#include "items/Inventory/InventoryEquipmentUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "journey/RewardSystem/RewardIconManager.h"

namespace OrvaneTeam {

void InventoryEquipmentUI::Show(const PlayerItemData& item) {
  _playerItemData = item;
  if (_icon) {
    const RewardIconManager* icons = RewardIconManager::GetInstance();
    _icon->SetSprite(icons != nullptr ? icons->GetItemIcon(item.ItemId) : std::nullopt);
  }
  if (_text) _text->gameObject().SetActive(false);
}

}  // namespace OrvaneTeam
