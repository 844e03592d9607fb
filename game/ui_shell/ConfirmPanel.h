/*
 * Declares a two-button question box that keeps one action per button.
 */
#pragma once
#include <functional>
#include <string>

#include "ui_shell/ClosablePanel.h"

namespace engine {
class Text;
}

namespace OrvaneTeam {

class ButtonBase;

// The yes/no box.
class ConfirmPanel : public ClosablePanel<ConfirmPanel> {
 public:
  // Despite its name this is the OK side: its click runs _onOKCallback.
  engine::Ref<ButtonBase> _closeBtn;
  engine::Ref<ButtonBase> _cancelBtn;
  engine::Ref<engine::Text> txtMessage;
  std::function<void()> _onOKCallback;
  std::function<void()> _onCancelCallback;

  void Start() override;
  void OnDestroy() override;

  // Only fills the box in. The using line below keeps Panel::Show, which activates the panel,
  // visible beside this overload.
  void Show(std::string message, std::function<void()> onClose, std::function<void()> onCancel);
  using Panel::Show;
  void MoveToOriginalPos();
  // In front of 3D character models.
  void MoveOverCharacterModel();
  void OnCloseButtonClicked();
  void OnCancelButtonClicked();
};

}  // namespace OrvaneTeam
