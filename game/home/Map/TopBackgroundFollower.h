#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace OrvaneTeam {

// Keeps a top background image glued to the interface's top panel: its bottom edge sits `yOffset` from the
// panel's top edge.
class TopBackgroundFollower : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> topPanel;
  float yOffset = -10.0f;

  void Awake() override;
  void Start() override { AdjustTopBackground(); }
  void LateUpdate() override { AdjustTopBackground(); }
  void AdjustTopBackground();

 private:
  engine::Ref<engine::RectTransform> _rect;
};

}  // namespace OrvaneTeam
