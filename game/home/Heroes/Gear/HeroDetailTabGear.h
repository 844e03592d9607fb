#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"
#include "ui_shell/RequestLatch.h"
#include "foundation/Data/PlayerRecords.h"
#include "home/HeroSlot/PlayerHeroSlotData.h"
#include "items/ItemEnums.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class GearSlotFrame;

// The detail screen's gear tab: the six equipment slots of the shown hero's formation slot, quick equip and
// upgrade all; for a hero without a slot, only the undeployed notice.
class HeroDetailTabGear : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> txtUndeployed;
  engine::Ref<engine::Button> btnQuickEquip, btnUpgradeAll;
  engine::Ref<engine::GameObject> gear_equipGroup;
  // The six equipment slots' buttons and frames, by ItemTypes value.
  std::array<engine::Ref<engine::Button>, 6> slotButtons;
  std::array<engine::Ref<GearSlotFrame>, 6> slotFrames;
  std::optional<PlayerCharacter> playerCharacter;
  bool isDeployed = false;
  FormationSlots currentFormationSlot = FormationSlots::Slot01;

  ItemTypes currentItemType = ItemTypes::Armor;

  FormationSlots CurrentFormationSlot() const { return currentFormationSlot; }
  ItemTypes CurrentItemType() const { return currentItemType; }

  void UpdateGearGroup();
  void QuickEquipGear();
  void UpgradeAllGear();
  // Opens the gear popup for one equipment slot: the upgrade group for an owned item worn there, else the swap
  // list of that kind.
  void OnBtnGear(ItemTypes kind);
  // Whether a quick-equip or upgrade-all request is out; taps meanwhile do nothing.
  bool RequestInFlight() const { return _requesting.busy(); }

  // Every equipment kind of the slot names an item (an entry without a config id is empty).
  static bool AllSlotsFilled(const PlayerHeroSlotData& slot);

  void Start() override;
  void OnEnable() override;

 private:
  // Both run on the panel manager (AnswerOwner): an answer the server accepted is applied to the player state
  // even when the tab was hidden before it came; the tab redraws only if it is still shown.
  static engine::Routine QuickEquip(engine::Ref<HeroDetailTabGear> self, FormationSlots slot, RequestLatch::Hold hold);
  static engine::Routine UpgradeAll(engine::Ref<HeroDetailTabGear> self, FormationSlots slot, RequestLatch::Hold hold);
  static void EndRequest(const engine::Ref<HeroDetailTabGear>& self);

  RequestLatch _requesting;
};

}  // namespace OrvaneTeam
