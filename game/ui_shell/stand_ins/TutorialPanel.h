#pragma once
// The tutorial panel is built (game/tutorial); the UI shell needs only its type (HideAllPanelExclude keeps it).
#include "tutorial/TutorialPanel.h"
