#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "engine/content/Sprite.h"
#include "items/Inventory/InventoryTab.h"

namespace OrvaneTeam {

class InventoryItemUI;

// Stackable goods: hammers, meat, then the four chest kinds, each only when at least one is owned.
class InventoryItemTab : public InventoryTab {
 public:
  engine::Ref<InventoryItemUI> _itemSample;
  std::vector<std::pair<std::optional<engine::Sprite>, int>> itemInfos;

  void OnShow() override;
  // Fills itemInfos from the wallet and the inventory, in the tab's order.
  void CollectItems();
};

}  // namespace OrvaneTeam
