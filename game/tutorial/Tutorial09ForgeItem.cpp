/*
 * Opens the forge from the bottom bar, then leads through the blue forge, the equipment choice,
 * the first selectable item and the forge button. The forge panel is looked up again before each
 * focus, so if it closes midway the remaining focuses are skipped with a warning.
 */
#include "tutorial/Tutorial09ForgeItem.h"

#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "home/Hub/BottomPanel.h"
#include "items/Forge/ForgePanel.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

engine::Routine Tutorial09ForgeItem::IERun() {
  auto hud = [] { return HUDSystem::Existing(); };
  co_await engine::WaitForSeconds{0.5f};
  ShowMessage("With different types of gems, you can alter the stats of your character's equipment.", 0.5f);
  BottomPanel* bar = hud() ? hud()->bottomPanel.get() : nullptr;
  co_await FocusButton(bar ? bar->UnknowBtn.get() : nullptr, "forge button");
  // The step goes on after a while without the forge (its button was skipped): its focuses are skipped then.
  auto forge = [&hud]() -> ForgePanel* {
    // A panel the HUD reports as active but whose object is hidden counts as absent.
    ForgePanel* panel = hud() ? hud()->GetActivePanel<ForgePanel>() : nullptr;
    return panel != nullptr && panel->gameObject().activeInHierarchy() ? panel : nullptr;
  };
  // Counted in frames, so the time depends on the frame rate: 120 frames are about two seconds at
  // 60 per second. The loop ends early once the forge shows.
  for (int frame = 0; frame < kForgeWaitFrames && forge() == nullptr; ++frame) co_await engine::NextFrame{};
  co_await FocusButton(forge() ? forge()->blueForgeBtn.get() : nullptr, "blue forge button");
  co_await engine::WaitForSeconds{0.5f};
  co_await FocusButton(forge() ? forge()->choseEquipmentBtn() : nullptr, "choose-equipment button");
  co_await engine::WaitForSeconds{0.5f};
  co_await FocusButton(forge() ? forge()->firstSelectableItem() : nullptr, "first selectable forge item");
  co_await engine::WaitForSeconds{0.5f};
  co_await FocusButton(forge() ? forge()->forgeBtn.get() : nullptr, "forge button of the forge view");
  Track("forge_item");
}

}  // namespace OrvaneTeam
