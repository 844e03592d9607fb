#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class RectTransform;
}  // namespace engine

namespace OrvaneTeam {

// Keeps a spotlight and its shadow (UI objects on a canvas) over this world object as the camera sees it.
class SpotLightPos : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> spotlight;
  engine::Ref<engine::GameObject> spotlightShadow;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Canvas> parentCanvas;

  engine::Ref<engine::RectTransform> spotlightRect;
  engine::Ref<engine::RectTransform> spotlightShadowRect;

  void Start() override;
  void Update() override;
};

}  // namespace OrvaneTeam
