/*
 * Switches the inventory between its three tabs and links the gear tab with the recycle zone. Show
 * wires the tab buttons and opens the first tab; OpenTab then activates one tab, lets it rebuild
 * its content and fades the button images.
 */
#include "items/Inventory/InventoryPanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/Inventory/InventoryCharacterTab.h"
#include "items/Inventory/InventoryEquipmentTab.h"
#include "items/Inventory/InventoryItemTab.h"
#include "items/Inventory/InventoryRecycleZone.h"

namespace OrvaneTeam {

void InventoryPanel::Show(const std::any& data, bool duplicated) {
  Panel::Show(data, duplicated);
  engine::Ref<InventoryPanel> self(this);
  for (std::size_t i = 0; i < _tabButtons.size(); ++i) {
    engine::Button* button = _tabButtons[i].get();
    if (button == nullptr) continue;
    // Show can run more than once on the same panel; without this, one click would call OpenTab
    // several times.
    button->onClick().RemoveAllListeners();
    const int tab = static_cast<int>(i);
    button->onClick().AddListener([self, tab] {
      if (InventoryPanel* panel = self.get()) panel->OpenTab(tab);
    });
  }
  if (InventoryRecycleZone* zone = _recycleZone.get()) zone->gameObject().SetActive(false);
  OpenTab(0);
}

void InventoryPanel::OpenTab(int iTab) {
  if (iTab < 0 || iTab >= static_cast<int>(_tabNames.size())) return;
  if (_tabTitleTxt) _tabTitleTxt->SetText(_tabNames[static_cast<std::size_t>(iTab)]);
  // This order must match _tabNames and _tabButtons, as one index serves all three.
  InventoryTab* tabs[] = {_characterTab.get(), _itemTab.get(), _equipmentTab.get()};
  for (int j = 0; j < 3; ++j) {
    if (tabs[j] == nullptr) continue;
    tabs[j]->gameObject().SetActive(j == iTab);
    if (j == iTab) tabs[j]->OnShow();
  }
  for (std::size_t j = 0; j < _tabButtons.size(); ++j) {
    engine::Button* button = _tabButtons[j].get();
    auto* image = button != nullptr ? button->gameObject().GetComponent<engine::Image>() : nullptr;
    if (image == nullptr) continue;
    // Stops a fade still running from a quick earlier switch, which would otherwise compete with
    // the new one over the same image.
    engine::Tween::KillAll(*image);
    engine::Tweens::Fade(*image, static_cast<int>(j) == iTab ? 1.0f : 0.0f, kTabFadeSeconds);
  }
}

void InventoryPanel::OnRecycleBtnPressed() {
  if (InventoryRecycleZone* zone = _recycleZone.get()) zone->Show();
}

// Rebuilds the gear tiles, so that items gone from the storage lose their tiles.
void InventoryPanel::OnRecycleDone() {
  if (InventoryEquipmentTab* tab = _equipmentTab.get()) tab->OnShow();
}

}  // namespace OrvaneTeam
