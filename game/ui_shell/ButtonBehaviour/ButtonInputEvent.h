#pragma once
#include <string>

#include "ui_shell/ButtonBehaviour/BaseButton.h"

namespace OrvaneTeam {

// The option button of the journey's event-choice panel: a label and a description.
class ButtonInputEvent : public BaseButton {
 public:
  engine::Ref<engine::Text> txtLabel;
  engine::Ref<engine::Text> txtDescription;
  void UpdateLabel(const std::string& label, const std::string& txtDes);
};

}  // namespace OrvaneTeam
