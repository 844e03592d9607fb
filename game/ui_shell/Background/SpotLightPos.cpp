/*
 * Projects this object's world position to the screen, then into the canvas rectangle, and places
 * the spotlight and its shadow there. Start looks up their rectangles once, and Update repeats the
 * projection every frame so they follow both object and camera.
 */
#include "ui_shell/Background/SpotLightPos.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace OrvaneTeam {

void SpotLightPos::Start() {
  if (!mainCamera) mainCamera = engine::Camera::main();
  if (spotlight) spotlightRect = spotlight->GetComponent<engine::RectTransform>();
  if (spotlightShadow) spotlightShadowRect = spotlightShadow->GetComponent<engine::RectTransform>();
}

void SpotLightPos::Update() {
  if (!mainCamera || !parentCanvas) return;
  auto* canvasRect = dynamic_cast<engine::RectTransform*>(&parentCanvas->transform());
  if (canvasRect == nullptr) return;
  engine::Vector3 screen = mainCamera->WorldToScreenPoint(transform().position());
  // Screen-space canvases are laid out in screen pixels; a world-space canvas is met by the camera's ray.
  const engine::Camera* rayCamera =
      parentCanvas->renderMode() == engine::RenderMode::WorldSpace ? mainCamera.get() : nullptr;
  engine::Vector2 local;
  // When the point cannot be mapped onto the canvas, both images keep their last position.
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRect, {screen.x, screen.y},
                                                                         rayCamera, local))
    return;
  // The point is in the canvas's own space, so it fits images whose parent shares that space.
  if (spotlightRect) spotlightRect->SetLocalPosition({local.x, local.y, 0});
  if (spotlightShadowRect) spotlightShadowRect->SetLocalPosition({local.x, local.y, 0});
}

}  // namespace OrvaneTeam
