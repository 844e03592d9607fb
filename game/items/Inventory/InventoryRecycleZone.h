#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/json/Json.h"
#include "engine/time/Routine.h"

namespace engine {
class ScrollRect;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class InventoryEquipmentUI;

// One element of the dismantle request.
struct DisintegrateItemSender {
  std::string userItemId;
  int amount = 1;
};
ENGINE_JSON(DisintegrateItemSender, userItemId, amount)

// Dismantling: tiles move between the items not picked (bottom) and the picks (top); one request dismantles
// every pick. The reward popup shows the hammers the server paid.
class InventoryRecycleZone : public engine::Behaviour {
 public:
  static constexpr const char* kFailMessage = "Disintegreate item failed for some reason!";

  engine::Ref<engine::ScrollRect> _topSR, _bottomSR;
  engine::Ref<InventoryEquipmentUI> _itemSample;
  engine::Ref<engine::Text> _hammerCountTxt;
  std::vector<engine::Ref<InventoryEquipmentUI>> _topItems, _bottomItems;

  void OnDisable() override;
  void Show();
  void OnTapItem(InventoryEquipmentUI* tile);
  // One dismantle in flight; a tap meanwhile does nothing.
  void RecycleBtnPressed();
  void CancelBtnPressed();
  bool Recycling() const { return _recycling; }

 private:
  void Rebuild();
  void RefreshYield();
  engine::Routine Recycle(std::vector<DisintegrateItemSender> body);
  bool _recycling = false;
};

}  // namespace OrvaneTeam
