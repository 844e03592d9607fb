#pragma once
// The hero screens built later. Each is only a panel type, so the panel manager can be asked for it; while no
// template is registered it logs that it has no such panel. Delete an entry here when its screen arrives.
#include "ui_shell/Panel.h"

namespace OrvaneTeam {

}  // namespace OrvaneTeam
