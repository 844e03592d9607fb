/*
 * Fills the option button's description and label, leaving out a text whose reference is not set.
 */
#include "ui_shell/ButtonBehaviour/ButtonInputEvent.h"

#include "engine/ui/Text.h"

namespace OrvaneTeam {

void ButtonInputEvent::UpdateLabel(const std::string& label, const std::string& txtDes) {
  if (txtDescription) txtDescription->SetText(txtDes);
  if (txtLabel) txtLabel->SetText(label);
}

}  // namespace OrvaneTeam
