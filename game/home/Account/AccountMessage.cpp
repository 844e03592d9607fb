/*
 * Opens the shared message popup for the account screens. Without a HUD or popup the text is only
 * logged, and onClose does not run.
 */
#include "home/Account/AccountMessage.h"

#include "engine/log/Debug.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {

void AccountMessage::Show(std::string message, std::function<void()> onClose) {
  HUDSystem* hud = HUDSystem::Existing();
  ShowMessagePanel* box = hud ? hud->Show<ShowMessagePanel>(ShowType::KeepCurrent, true) : nullptr;
  if (box == nullptr) {
    engine::Debug::LogError("No message popup for: " + message);
    return;
  }
  box->Show(std::move(message), std::move(onClose));
}

}  // namespace OrvaneTeam
