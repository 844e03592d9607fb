#include "journey/Prototypes/InputGrid.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace OrvaneTeam {

engine::Vector3 InputGrid::GetSelectedMapPosition(engine::Vector2 screenPoint) {
  if (!sceneCamera) return lastPosition;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(sceneCamera->ScreenPointToRay(screenPoint), hit, 100.0f, placementLayermask))
    lastPosition = hit.point;
  return lastPosition;
}

}  // namespace OrvaneTeam
