/*
 * Fills the gear tab with copies of a sample tile, one per stored item, and forwards the recycle
 * button to the inventory panel. OnShow clears the old copies first, so InventoryPanel can call it
 * again after recycling to redraw the list.
 */
#include "items/Inventory/InventoryEquipmentTab.h"

#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "items/Inventory/InventoryEquipmentUI.h"
#include "items/Inventory/InventoryPanel.h"
#include "items/Inventory/TemplateCopies.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

void InventoryEquipmentTab::OnShow() {
  InventoryEquipmentUI* sample = _equipmentSample.get();
  if (sample == nullptr) return;
  ClearCopies(sample->gameObject());
  if (!PlayerData::storageData) return;
  for (const auto& [id, item] : PlayerData::storageData->listPlayerItems) {
    engine::GameObject* copy = AddCopy(sample->gameObject());
    auto* tile = copy != nullptr ? copy->GetComponent<InventoryEquipmentUI>() : nullptr;
    if (tile == nullptr) return;
    tile->Show(item);
  }
}

void InventoryEquipmentTab::RecycleBtnPressed() {
  HUDSystem* hud = HUDSystem::Existing();
  // The tab holds no reference to its panel and asks the HUD for it; without an active inventory
  // panel the press does nothing.
  if (InventoryPanel* panel = hud != nullptr ? hud->GetActivePanel<InventoryPanel>() : nullptr)
    panel->OnRecycleBtnPressed();
}

}  // namespace OrvaneTeam
