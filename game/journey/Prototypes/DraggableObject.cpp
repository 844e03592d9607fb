#include "journey/Prototypes/DraggableObject.h"

#include "engine/render/Camera.h"
#include "journey/Prototypes/PlacementSystem.h"

namespace OrvaneTeam {

void DraggableObject::Start() { mainCamera = engine::Camera::main(); }

void DraggableObject::BeginDrag(engine::Vector3 pointerWorld) {
  const engine::Vector3 at = transform().position();
  originalGridPosition = PlacementSystem::CellOf(at);
  offset = {at.x - pointerWorld.x, at.y - pointerWorld.y, at.z - pointerWorld.z};
}

void DraggableObject::Drag(engine::Vector3 pointerWorld) {
  const engine::Vector3 at = transform().position();
  transform().SetPosition({pointerWorld.x + offset.x, at.y, pointerWorld.z + offset.z});
}

bool DraggableObject::EndDrag(engine::Vector3 pointerWorld) {
  const GridCell cell = PlacementSystem::CellOf(pointerWorld);
  const float height = transform().position().y;
  PlacementSystem* system = placementSystem.get();
  // The selection is cleared after every placement, so the drop is checked against the dragged object's own
  // cells: another object's cells refuse it, its own do not.
  const bool moved = system != nullptr && (cell == originalGridPosition || system->MoveObject(originalGridPosition, cell));
  engine::Vector3 centre = PlacementSystem::CellCentre(moved ? cell : originalGridPosition);
  centre.y = height;
  transform().SetPosition(centre);
  return moved && !(cell == originalGridPosition);
}

}  // namespace OrvaneTeam
