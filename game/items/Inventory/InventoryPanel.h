/*
 * Declares the inventory panel, which owns the choice of the visible tab and passes recycling
 * between the gear tab and the recycle zone.
 */
#pragma once
#include <any>
#include <array>
#include <vector>

#include "ui_shell/Panel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class InventoryCharacterTab;
class InventoryEquipmentTab;
class InventoryItemTab;
class InventoryRecycleZone;

// What the player owns, in three tabs; gear can be dismantled from the last one.
class InventoryPanel : public Panel {
 public:
  static constexpr const char* kTemplateKey = "InventoryPanel";
  static constexpr float kTabFadeSeconds = 0.5f;

  engine::Ref<InventoryCharacterTab> _characterTab;
  engine::Ref<InventoryItemTab> _itemTab;
  engine::Ref<InventoryEquipmentTab> _equipmentTab;
  std::vector<engine::Ref<engine::Button>> _tabButtons;
  engine::Ref<engine::Text> _tabTitleTxt;
  engine::Ref<InventoryRecycleZone> _recycleZone;
  // Titles by tab index; the size also sets the range that OpenTab accepts, 0 to 2, and must stay
  // equal to the number of tabs it loops over.
  std::array<const char*, 3> _tabNames{"Character", "Item", "Equipment"};

  void Show(const std::any& data, bool duplicated) override;
  using Panel::Show;
  void OpenTab(int iTab);
  void OnRecycleBtnPressed();
  void OnRecycleDone();
};

}  // namespace OrvaneTeam
