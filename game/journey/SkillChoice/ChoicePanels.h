#pragma once
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

// Opens a screen of the journey's choices on top of the scene's panel manager, adding its template to the
// manager first when the scene was built without it.
template <class X>
X* ShowChoicePanel(const char* templateKey) {
  HUDSystem* hud = HUDSystem::Instance();
  if (hud == nullptr) return nullptr;
  bool known = false;
  for (const auto& source : hud->listPanelSource)
    if (source && dynamic_cast<X*>(source.get()) != nullptr) known = true;
  if (!known) hud->AddPanelSource(templateKey);
  return hud->template Show<X>(ShowType::KeepCurrent, true);
}

}  // namespace OrvaneTeam
