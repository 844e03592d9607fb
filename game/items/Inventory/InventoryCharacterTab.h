#pragma once
#include "items/Inventory/InventoryTab.h"

namespace OrvaneTeam {

class InventoryCharacterUI;

// Heroes and hero shards, in the order the player state lists them.
class InventoryCharacterTab : public InventoryTab {
 public:
  engine::Ref<InventoryCharacterUI> _characterSample;
  void OnShow() override;
};

}  // namespace OrvaneTeam
