#include "tutorial/Tutorial09ForgeItem.h"

#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "home/Hub/BottomPanel.h"
#include "home/stand_ins/HomeScreenStandIns.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

engine::Routine Tutorial09ForgeItem::IERun() {
  auto hud = [] { return HUDSystem::Existing(); };
  co_await engine::WaitForSeconds{0.5f};
  ShowMessage("With different types of gems, you can alter the stats of your character's equipment.", 0.5f);
  BottomPanel* bar = hud() ? hud()->bottomPanel.get() : nullptr;
  co_await FocusButton(bar ? bar->UnknowBtn.get() : nullptr, "forge button");
  // The forge screen's own controls are not built yet: its four focuses are skipped once it shows.
  for (int frame = 0; frame < kForgeWaitFrames; ++frame) {
    ForgePanel* forge = hud() ? hud()->GetActivePanel<ForgePanel>() : nullptr;
    if (forge != nullptr && forge->gameObject().activeInHierarchy()) break;
    co_await engine::NextFrame{};
  }
  engine::Debug::LogWarning("Tutorial | " + RunnerID() + ": no forge controls, forge focuses skipped");
  Track("forge_item");
}

}  // namespace OrvaneTeam
