#pragma once
#include <functional>
#include <string>

#include "ui_shell/ClosablePanel.h"

namespace engine {
class Text;
}

namespace OrvaneTeam {

class ButtonBase;

// The message box: a text and one close button that runs the stored action.
class ShowMessagePanel : public ClosablePanel<ShowMessagePanel> {
 public:
  // The live message box of the scene.
  static engine::Ref<ShowMessagePanel> Instance;

  engine::Ref<ButtonBase> _closeBtn;
  engine::Ref<engine::Text> txtMessage;
  std::function<void()> _onCloseCallback;

  // Replaces the base creation step: one box per scene, hidden at start.
  void Awake() override;
  void OnDestroy() override;

  void Show(std::string message, std::function<void()> onClose);
  using Panel::Show;
  void OnCloseButtonClicked();
  void GoToZ(float z);
};

}  // namespace OrvaneTeam
