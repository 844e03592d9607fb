/*
 * Turns touch state into a click event and projects screen points onto the placement layers by
 * raycast. Update raises the clicks, while positions are computed on request, with lastPosition
 * carrying the latest hit between calls.
 */
#include "journey/Prototypes/InputGrid.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/render/Camera.h"

namespace OrvaneTeam {

void InputGrid::Update() {
  const bool down = engine::Input::touchCount() > 0;
  // Comparing with the previous frame makes a held touch count once, and a second finger added
  // while the first is down raises nothing.
  if (down && !_wasDown) OnClicked.Invoke();
  _wasDown = down;
}

bool InputGrid::IsPointerOverUI() {
  engine::EventSystem* events = engine::EventSystem::current();
  return events != nullptr && events->IsPointerOverGameObject();
}

engine::Vector2 InputGrid::PointerPosition() {
  const engine::PointerEventData* pointer = engine::EventSystem::pointer(0);
  return pointer ? pointer->position : engine::Vector2{};
}

engine::Vector3 InputGrid::GetSelectedMapPosition() { return GetSelectedMapPosition(PointerPosition()); }

engine::Vector3 InputGrid::GetSelectedMapPosition(engine::Vector2 screenPoint) {
  if (!sceneCamera) return lastPosition;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(sceneCamera->ScreenPointToRay(screenPoint), hit, 100.0f, placementLayermask))
    lastPosition = hit.point;
  return lastPosition;
}

}  // namespace OrvaneTeam
