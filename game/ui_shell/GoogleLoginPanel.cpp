/*
 * Sets the prompt's text and keeps the action for its button.
 */
#include "ui_shell/GoogleLoginPanel.h"

#include "engine/ui/Text.h"

namespace OrvaneTeam {

void GoogleLoginPanel::ShowPanel(std::string des, std::function<void()> callback) {
  if (txtDes) txtDes->SetText(std::move(des));
  _callback = std::move(callback);
}

void GoogleLoginPanel::OnBtnLoginClick() {
  if (_callback) {
    // Copied, since the action may call ShowPanel and replace _callback.
    auto callback = _callback;
    callback();
  }
}

}  // namespace OrvaneTeam
