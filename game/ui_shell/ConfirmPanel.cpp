/*
 * Shows a message with two buttons, each of which runs its stored action and then hides the box
 * through the panel manager. Show replaces the text and both actions, so nothing of the previous
 * question stays behind.
 */
#include "ui_shell/ConfirmPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "ui_shell/ButtonBase.h"

namespace OrvaneTeam {

namespace {
void SetLocalZ(engine::Transform& t, float z) {
  engine::Vector3 p = t.localPosition();
  t.SetLocalPosition({p.x, p.y, z});
}
}  // namespace

void ConfirmPanel::Start() {
  if (_closeBtn) _closeBtn->onClick().AddListener(engine::Delegate<>(this, &ConfirmPanel::OnCloseButtonClicked));
  if (_cancelBtn) _cancelBtn->onClick().AddListener(engine::Delegate<>(this, &ConfirmPanel::OnCancelButtonClicked));
}

void ConfirmPanel::OnDestroy() {
  if (_closeBtn) _closeBtn->onClick().RemoveListener(engine::Delegate<>(this, &ConfirmPanel::OnCloseButtonClicked));
  if (_cancelBtn) _cancelBtn->onClick().RemoveListener(engine::Delegate<>(this, &ConfirmPanel::OnCancelButtonClicked));
}

void ConfirmPanel::Show(std::string message, std::function<void()> onClose, std::function<void()> onCancel) {
  // Undoes an earlier MoveOverCharacterModel, so a caller that wants the box in front must call
  // that after Show.
  MoveToOriginalPos();
  if (txtMessage) txtMessage->SetText(std::move(message));
  _onOKCallback = std::move(onClose);
  _onCancelCallback = std::move(onCancel);
}

void ConfirmPanel::MoveToOriginalPos() { SetLocalZ(transform(), 0); }
void ConfirmPanel::MoveOverCharacterModel() { SetLocalZ(transform(), -1000); }

void ConfirmPanel::OnCloseButtonClicked() {
  if (_onOKCallback) {
    // Runs a copy, since the action may call Show on this box and replace the stored function
    // while it is running.
    auto callback = _onOKCallback;
    callback();
  }
  if (HUDSystem* hud = HUDSystem::Instance()) hud->Hide<ConfirmPanel>();
}

void ConfirmPanel::OnCancelButtonClicked() {
  if (_onCancelCallback) {
    auto callback = _onCancelCallback;
    callback();
  }
  // Reached with or without a stored action, and uses no member of this box.
  if (HUDSystem* hud = HUDSystem::Instance()) hud->Hide<ConfirmPanel>();
}

}  // namespace OrvaneTeam
