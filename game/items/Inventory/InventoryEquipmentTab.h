#pragma once
#include "items/Inventory/InventoryTab.h"

namespace OrvaneTeam {

class InventoryEquipmentUI;

// Every owned gear item, and the way into dismantling.
class InventoryEquipmentTab : public InventoryTab {
 public:
  engine::Ref<InventoryEquipmentUI> _equipmentSample;
  void OnShow() override;
  void RecycleBtnPressed();
};

}  // namespace OrvaneTeam
