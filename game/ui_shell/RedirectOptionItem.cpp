/*
 * Passes the row's option to the stored function on each button click.
 */
#include "ui_shell/RedirectOptionItem.h"

#include "engine/ui/Button.h"

namespace OrvaneTeam {

void RedirectOptionItem::Start() {
  if (btnGo) clickHandle_ = btnGo->onClick().AddListener([this] { OnGo(); });
}

void RedirectOptionItem::OnDestroy() {
  // A handle of 0 means that no listener was added.
  if (btnGo && clickHandle_ != 0) btnGo->onClick().RemoveListener(clickHandle_);
  clickHandle_ = 0;
}

void RedirectOptionItem::OnGo() {
  if (btnGoOnClick) {
    // Copied, so the function may be replaced while it runs.
    auto onClick = btnGoOnClick;
    onClick(optionType);
  }
}

}  // namespace OrvaneTeam
