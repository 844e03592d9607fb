#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "ui_shell/Panel.h"

namespace engine {
class Button;
}

namespace OrvaneTeam {

class FortuneWheel;

// A popup layout for the fortune chest's options. The chest day offers its options on its own canvas, so
// nothing opens this popup; it carries no behaviour of its own beyond the panel's.
class FotuneChestPanel : public Panel {
 public:
  std::vector<engine::Ref<engine::Button>> fortuneBtns;
  engine::Ref<FortuneWheel> fortuneWheelEvent;

  void Start() override { Panel::Start(); }
  void SetupData() {}
};

}  // namespace OrvaneTeam
