/*
 * Switches the gear popup between its two groups and hands each the data it shows. Either setup
 * call first sets the visibility of both groups and then fills the one it showed, while the swap
 * button only changes visibility. The listener goes through a checked Ref, so a click after the
 * popup is gone does nothing.
 */
#include "home/Heroes/Gear/GearUpgradePanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "home/Heroes/Gear/HeroDetailTabGear.h"
#include "home/Heroes/Gear/ItemUpgradeGroup.h"
#include "home/Heroes/HeroDetailPanel.h"
#include "ui_shell/HUDSystem.h"
#include "home/Heroes/Gear/SwapItemGroup.h"

namespace OrvaneTeam {

namespace {
void SetShown(engine::Component* component, bool shown) {
  if (component != nullptr) component->gameObject().SetActive(shown);
}
}  // namespace

void GearUpgradePanel::Start() {
  Panel::Start();
  if (!btnOpenSwapGroup) return;
  engine::Ref<GearUpgradePanel> self(this);
  btnOpenSwapGroup->onClick().AddListener([self] {
    if (GearUpgradePanel* popup = self.get()) popup->OpenSwapGroup();
  });
}

void GearUpgradePanel::SetupUpgradeGroup(const PlayerItemData& item) {
  SetShown(upgradeItemGroup.get(), true);
  SetShown(swapItemGroup.get(), false);
  itemData = item;
  if (ItemUpgradeGroup* group = upgradeItemGroup.get()) group->Setup(item);
}

void GearUpgradePanel::SetupEquipGroup(ItemTypes kind, const std::optional<PlayerItemData>& item) {
  SetShown(upgradeItemGroup.get(), false);
  SetShown(swapItemGroup.get(), true);
  if (SwapItemGroup* group = swapItemGroup.get()) {
    HeroDetailTabGear* tab = gearTab.get();
    // Without an opener the tab comes from the active detail panel; without that too, the list
    // dresses Slot01.
    if (tab == nullptr) {
      HUDSystem* hud = HUDSystem::Existing();
      HeroDetailPanel* detail = hud ? hud->GetActivePanel<HeroDetailPanel>() : nullptr;
      tab = detail ? detail->heroDetailTabGear.get() : nullptr;
    }
    // The slot is assigned before Setup so that it is in place while the list is built.
    group->formationSlot = tab ? tab->CurrentFormationSlot() : FormationSlots::Slot01;
    group->Setup(kind, item);
  }
}

void GearUpgradePanel::OpenSwapGroup() {
  SetShown(upgradeItemGroup.get(), false);
  SetShown(swapItemGroup.get(), true);
}

}  // namespace OrvaneTeam
