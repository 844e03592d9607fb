#pragma once
#include <functional>
#include <string>
#include <string_view>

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
  // Shows `message` in the scene's box on top of what is open; false when the scene has no HUD.
  static bool Open(std::string message);
  // A request the server refused, or one that got no answer: the reply's "message" when it has one (an accepted
  // reply that could not be used shows the plain line).
  static void ShowRefusal(std::string_view replyBody);
  static constexpr const char* kRefusedText = "The server did not accept this. Please try again.";
  void OnCloseButtonClicked();
  void GoToZ(float z);
};

}  // namespace OrvaneTeam
