#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/time/Task.h"
#include "home/Heroes/Gear/GearRecords.h"
#include "ui_shell/RequestLatch.h"

namespace engine {
class ScrollRect;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class InventoryEquipmentUI;

// Dismantling: tiles move between the items not picked (bottom) and the picks (top); one request dismantles
// every pick. The reward popup shows the hammers the server paid.
class InventoryRecycleZone : public engine::Behaviour {
 public:
  static constexpr const char* kFailMessage = "Disintegreate item failed for some reason!";

  engine::Ref<engine::ScrollRect> _topSR, _bottomSR;
  engine::Ref<InventoryEquipmentUI> _itemSample;
  engine::Ref<engine::Text> _hammerCountTxt;
  std::vector<engine::Ref<InventoryEquipmentUI>> _topItems, _bottomItems;

  void Show();
  void OnTapItem(InventoryEquipmentUI* tile);
  // One dismantle in flight; a tap meanwhile does nothing.
  void RecycleBtnPressed();
  void CancelBtnPressed();
  bool Recycling() const { return _recycling.busy(); }

 private:
  void Rebuild();
  void RefreshYield();
  // Bound to `owner` (the scene's HUD), not the zone: the answer is applied to the player state even when the
  // zone was hidden meanwhile, and the zone redraws only if it is still shown.
  static engine::Task<void> Recycle(engine::Behaviour& owner, engine::Ref<InventoryRecycleZone> zone,
                                    std::vector<DisintegrateItemSender> body, RequestLatch::Hold hold);
  RequestLatch _recycling;
};

}  // namespace OrvaneTeam
