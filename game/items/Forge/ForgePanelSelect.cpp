/*
 * Fills the item picker with a tile for each item in the player's storage, copied from a sample
 * tile. A click passes the item to the forge view that opened the picker and then hides the
 * picker. Show rebuilds the tiles on each opening, so they follow the storage as it is at that
 * moment.
 */
#include "items/Forge/ForgePanelSelect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "items/Forge/ForgePanelForge.h"
#include "items/Forge/ForgePanelSelectItem.h"
#include "items/Inventory/TemplateCopies.h"

namespace OrvaneTeam {

void ForgePanelSelect::Show(ForgePanelForge* forge) {
  _forge = forge;
  gameObject().SetActive(true);
  ForgePanelSelectItem* sample = _equipmentSample.get();
  if (sample == nullptr) return;
  // Old copies go before the storage check, so missing player data leaves an empty picker and not
  // outdated tiles.
  ClearCopies(sample->gameObject());
  if (!PlayerData::storageData) return;
  engine::Ref<ForgePanelSelect> self(this);
  for (const auto& [id, item] : PlayerData::storageData->listPlayerItems) {
    engine::GameObject* copy = AddCopy(sample->gameObject());
    ForgePanelSelectItem* tile = copy != nullptr ? copy->GetComponent<ForgePanelSelectItem>() : nullptr;
    if (tile == nullptr) return;
    tile->Show(item);
    if (!tile->_button) continue;
    tile->_button->onClick().RemoveAllListeners();
    // The listener keeps its own copy of the item, so a click doesn't depend on the storage entry
    // still being there.
    const PlayerItemData picked = item;
    tile->_button->onClick().AddListener([self, picked] {
      if (ForgePanelSelect* select = self.get()) select->OnSelectedItem(picked);
    });
  }
}

void ForgePanelSelect::OnSelectedItem(const PlayerItemData& item) {
  if (ForgePanelForge* forge = _forge.get()) forge->OnChoseDone(item);
  Hide();
}

void ForgePanelSelect::Hide() { gameObject().SetActive(false); }

engine::Button* ForgePanelSelect::firstSelectableItem() const {
  const ForgePanelSelectItem* sample = _equipmentSample.get();
  engine::Transform* parent = sample != nullptr ? sample->transform().parent() : nullptr;
  if (parent == nullptr) return nullptr;
  // Tiles are siblings of the sample, so the search walks the parent's children in order, skipping
  // the sample itself, inactive children and those without a tile or button.
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::GameObject& child = parent->GetChild(i)->gameObject();
    if (&child == &sample->gameObject() || !child.activeSelf()) continue;
    if (auto* tile = child.GetComponent<ForgePanelSelectItem>(); tile != nullptr && tile->_button) return tile->_button.get();
  }
  return nullptr;
}

}  // namespace OrvaneTeam
