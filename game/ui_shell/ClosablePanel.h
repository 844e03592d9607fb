#pragma once
#include "engine/core/Event.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/Panel.h"

namespace OrvaneTeam {

// A panel with a close operation and a closed event; T is the deriving panel class itself.
template <class T>
class ClosablePanel : public Panel {
 public:
  // Raised each time the panel is disabled (hidden, or destroyed with its scene).
  engine::Event<> onClosed;

  void OnDisable() override { onClosed.Invoke(); }
  // Hides every stacked panel of exactly type T.
  void Close() {
    if (HUDSystem* hud = HUDSystem::Instance()) hud->Hide<T>();
  }
};

}  // namespace OrvaneTeam
