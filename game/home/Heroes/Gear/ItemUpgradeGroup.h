#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"
#include "engine/time/Task.h"
#include "ui_shell/RequestLatch.h"
#include "foundation/Data/PlayerRecords.h"
#include "items/PlayerItemData.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class GearSlotFrame;
class ItemStatInformTemplate;

// The gear popup's upgrade half: one worn item with its level now and next, the cost of one upgrade, its stats
// now and at the next level; Upgrade, Dismantle (after a confirmation) and Swap, and the hero's six equipment
// slots to switch to another one.
class ItemUpgradeGroup : public engine::Behaviour {
 public:
  // By ItemTypes value.
  std::array<engine::Ref<engine::Button>, 6> slotButtons;
  std::array<engine::Ref<GearSlotFrame>, 6> slotFrames;
  engine::Ref<engine::Button> btnOpenSwapPanel, btnUpgrade, btnDisintegrate;
  engine::Ref<GearSlotFrame> gearSlotFrame;
  engine::Ref<engine::Transform> statContainer;
  engine::Ref<ItemStatInformTemplate> mainStatInform;
  std::vector<engine::Ref<ItemStatInformTemplate>> listSubStatInform;
  engine::Ref<engine::Text> txtChosenItemName, txtOldLevel, txtNewLevel, txtCoinAmount, txtHammerAmount;
  PlayerItemData currentPlayerItemData;

  void Setup(const PlayerItemData& item);
  void UpdateItemSlots(const PlayerCharacter& hero);
  void OnUpgradeBtn();
  void OnDisintegrateBtn();
  void OnOpenSwapBtn();
  engine::Task<void> DisintegrateItem();

  // One upgrade costs this much coin and as many hammers.
  static int64_t UpgradeCost(int32_t level) { return 50 * static_cast<int64_t>(level) + 50; }
  // The cost, red when the player holds less of the currency, white otherwise.
  static std::string CostLabel(int64_t cost, CurrencyId currency);

  // Whether an upgrade or a dismantle is out; taps meanwhile do nothing.
  bool RequestInFlight() const { return _requesting.busy(); }

  void Start() override;

 private:
  // Runs on the panel manager (AnswerOwner): an upgrade the server accepted is applied even when the popup was
  // closed before the answer; the group redraws only if it is still shown.
  static engine::Routine Upgrade(engine::Ref<ItemUpgradeGroup> self, std::string userItemId, RequestLatch::Hold hold);
  static void EndRequest();

  RequestLatch _requesting;
};

}  // namespace OrvaneTeam
