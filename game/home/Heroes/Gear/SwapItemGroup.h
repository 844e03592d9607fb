#pragma once
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "home/HeroSlot/PlayerHeroSlotData.h"
#include "items/ItemEnums.h"
#include "items/PlayerItemData.h"
#include "journey/Catalogue/ItemMainStatIcon.h"

namespace engine {
class Image;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class EquipmentOption;
class GearSlotFrame;

// The gear popup's list of owned items of one kind to put on: the item worn now (if any) on top, then one
// option card per other owned item of that kind, including those other heroes wear.
class SwapItemGroup : public engine::Behaviour {
 public:
  std::optional<ItemMainStatIcon> itemMainStatIcon;
  engine::Ref<GearSlotFrame> gearSlotFrame;
  engine::Ref<EquipmentOption> equipmentOptionTemplate;
  engine::Ref<engine::ScrollRect> optionScrollRect;
  engine::Ref<engine::Transform> optionContainer;
  engine::Ref<engine::Image> imgChosenItemMainStatIcon;
  engine::Ref<engine::Text> txtChosenItemName, txtChosenItemMainStatName, txtChosenItemMainStatValue;
  // The formation slot the cards dress (the gear tab's current slot, set by the popup).
  FormationSlots formationSlot = FormationSlots::Slot01;

  void Setup(ItemTypes kind, const std::optional<PlayerItemData>& item);
  void GoToTop();

  // The owned items of `kind` other than the one with `exceptUserItemId`, in inventory order.
  static std::vector<PlayerItemData> Candidates(ItemTypes kind, const std::string& exceptUserItemId);
  // The live option cards, in list order.
  std::vector<EquipmentOption*> Options() const;

  void OnEnable() override { GoToTop(); }
};

}  // namespace OrvaneTeam
