/*
 * Projects the followed actor's world position to the screen each late update and puts the bars
 * there, doing nothing without an actor, an active object or a main camera.
 */
#include "combat/Actor/CharCanvasContainer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace OrvaneTeam {

void CharCanvasContainer::LateUpdate() {
  engine::Transform* followed = _charactor.get();
  if (!followed || !gameObject().activeInHierarchy()) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vector3 point = camera->WorldToScreenPoint(followed->position());
  // The offset is added after projection, so it stays in pixels at any camera distance: y 300
  // becomes 230 with -70.
  transform().SetPosition({point.x, point.y + offset, point.z});
}

}  // namespace OrvaneTeam
