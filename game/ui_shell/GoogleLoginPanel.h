#pragma once
#include <functional>
#include <string>

#include "ui_shell/Panel.h"

namespace engine {
class Text;
}

namespace OrvaneTeam {

// The update prompt: a text and a button that runs the stored action; it stays open.
class GoogleLoginPanel : public Panel {
 public:
  engine::Ref<engine::Text> txtDes;
  std::function<void()> _callback;

  void Show(const std::any& data, bool isDuplicated) override { Panel::Show(data, isDuplicated); }
  void ShowPanel(std::string des, std::function<void()> callback);
  void OnBtnLoginClick();
};

}  // namespace OrvaneTeam
