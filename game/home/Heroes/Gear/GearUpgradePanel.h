#pragma once
#include <optional>

#include "items/ItemEnums.h"
#include "items/PlayerItemData.h"
#include "ui_shell/Panel.h"

namespace engine {
class Button;
}

namespace OrvaneTeam {

class HeroDetailTabGear;
class ItemUpgradeGroup;
class SwapItemGroup;

// The gear popup of one equipment slot: the upgrade group for a worn item, or the swap list of that kind; never
// both at once.
class GearUpgradePanel : public Panel {
 public:
  static constexpr const char* kTemplateKey = "GearUpgradePanel";

  engine::Ref<ItemUpgradeGroup> upgradeItemGroup;
  engine::Ref<SwapItemGroup> swapItemGroup;
  engine::Ref<engine::Button> btnOpenSwapGroup;
  PlayerItemData itemData;
  // The gear tab that opened the popup; its current slot is the one the swap list dresses.
  engine::Ref<HeroDetailTabGear> gearTab;

  void SetupUpgradeGroup(const PlayerItemData& item);
  void SetupEquipGroup(ItemTypes kind, const std::optional<PlayerItemData>& item);
  // Shows the swap list as it was last set up.
  void OpenSwapGroup();

  void Start() override;
};

}  // namespace OrvaneTeam
