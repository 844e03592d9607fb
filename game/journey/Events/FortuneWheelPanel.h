#pragma once
#include "engine/core/GameObject.h"
#include "ui_shell/Panel.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

class FortuneWheelEvent;

namespace OrvaneTeam {

class FortuneWheel;

// The popup that holds the fortune wheel and its spin button.
class FortuneWheelPanel : public Panel {
 public:
  engine::Ref<engine::Button> spinBtn;
  engine::Ref<FortuneWheel> fortuneWheel;
  engine::Ref<engine::Transform> wheelCircle;
  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::GameObject> picker;
  engine::Ref<FortuneWheelEvent> fortuneWheelEvent;

  void SetEvent(FortuneWheelEvent* event);
  void OnSpinBtn();

  void Start() override;
  void OnEnable() override;
};

}  // namespace OrvaneTeam
