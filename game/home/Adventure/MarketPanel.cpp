/*
 * Wires three small screens: one opens a web address or reports that it is empty, one has inert
 * buttons, and one closes itself from its claim button.
 */
#include "home/Adventure/MarketPanel.h"

#include "engine/services/Platform.h"
#include "engine/ui/Button.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {

void MarketPanel::Start() {
  Panel::Start();
  engine::Ref<MarketPanel> self(this);
  if (btnGo) btnGo->onClick().AddListener([self] {
    if (self) self->OnGo();
  });
}

void MarketPanel::OnGo() {
  // An empty address stops here with a message, so the platform is not asked to open nothing.
  if (urlWebMarket.empty()) {
    if (auto* message = HUDSystem::Instance()->Show<ShowMessagePanel>(ShowType::KeepCurrent, true))
      message->Show("Web error link!", nullptr);
    return;
  }
  engine::Platform::OpenURL(urlWebMarket);
}

void ClearPanel::Start() {
  Panel::Start();
  // Buttons the scene lacks are skipped; the others get an empty handler.
  for (auto* button : {StartBtn.get(), IncreaseBtn.get(), DecreaseBtn.get()})
    if (button) button->onClick().AddListener([] {});
}

void MileStonePanel::Start() {
  Panel::Start();
  if (ClaimBtn) ClaimBtn->onClick().AddListener([] { HUDSystem::Instance()->Hide<MileStonePanel>(); });
}

}  // namespace OrvaneTeam
