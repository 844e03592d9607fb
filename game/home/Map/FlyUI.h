#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace OrvaneTeam {

// A small decorative sprite that rises from below the screen and goes back to its pool above it.
class FlyUI : public engine::Behaviour {
 public:
  float scaleMin = 0.5f, scaleMax = 1.5f;
  float xPos = 400.0f, yPos = 400.0f;
  int speedMin = 2, speedMax = 4;
  float speed = 0.0f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Ref<engine::RectTransform> _rect;
};

}  // namespace OrvaneTeam
