#pragma once
#include "ui_shell/Panel.h"

namespace OrvaneTeam {

// The tutorial overlay panel. The tutorial subsystem owns it; the UI shell needs only its type (it is kept
// open by HideAllPanelExclude).
class TutorialPanel : public Panel {};

}  // namespace OrvaneTeam
