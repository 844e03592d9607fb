#pragma once
#include "ui_shell/Panel.h"

// The loading popup that screens show around server actions; its look is its template's.
class PopupLoading : public OrvaneTeam::Panel {};
