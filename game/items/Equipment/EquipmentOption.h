#pragma once
#include <optional>
#include <string>

#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"
#include "ui_shell/RequestLatch.h"
#include "home/HeroSlot/PlayerHeroSlotData.h"
#include "items/Equipment/GearIconRequest.h"
#include "items/ItemEnums.h"
#include "items/PlayerItemData.h"
#include "journey/Catalogue/GearFrameData.h"
#include "journey/Catalogue/ItemMainStatIcon.h"
#include "journey/Catalogue/ObjectsDatabaseOs.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

struct ItemEquipMessageCallback;

// One owned item in a hero's swap list: icon, rarity frame, name and headline stat, and Equip (not worn) or
// Swap with the wearer's portrait (worn by a hero slot). Either button puts the item on the slot being dressed.
// The gear icons come from the registered item system's catalogue (the gear icon cache of ItemExt).
class EquipmentOption : public engine::Behaviour {
 public:
  ObjectsDatabaseOs characterDatabase;
  std::optional<GearFrameData> gearFrameData;
  std::optional<ItemMainStatIcon> itemMainStatIcon;
  engine::Ref<engine::Image> imgEquipmentFrame, imgEquipmentIcon, imgCharacterFrame, imgCharacterIcon,
      imgMainStatIcon;
  engine::Ref<engine::Text> txtEquipmentName, txtMainStatName, txtMainStatValue;
  engine::Ref<engine::Button> btnEquip, btnSwap;

  PlayerItemData itemData;
  FormationSlots formationSlot = FormationSlots::Slot01;

  void Setup(const PlayerItemData& playerItemData, FormationSlots slot);

  static std::string StatsAbbreviate(ItemStatTypes type);
  // "0.##": at most two decimals, no trailing zeros (12.5 -> "12.5", 10 -> "10").
  static std::string FormatStatValue(float value);
  // The body of the equip request for an item put on a hero slot.
  static std::string EquipBody(const PlayerItemData& item, FormationSlots slot);
  // Writes an accepted equip answer into the player state: the hero slots, then each slot's gear.
  static void ApplyEquipAnswer(const ItemEquipMessageCallback& reply);

  // Whether an equip request (or the reload after it) is running; taps meanwhile do nothing.
  bool Equipping() const { return _equipping.busy(); }

  void Start() override;

 private:
  void Fill(const std::optional<engine::Sprite>& icon);
  void OnEquip();
  // Runs on the panel manager (AnswerOwner) with copies of what it sends: the card may be hidden or rebuilt
  // before the answer comes.
  static engine::Routine Equip(PlayerItemData item, FormationSlots slot, RequestLatch::Hold hold);
  static void EndEquip();

  GearIconRequest _icon;
  RequestLatch _equipping;
};

}  // namespace OrvaneTeam
