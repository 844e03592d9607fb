#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "journey/Prototypes/GridCell.h"

namespace engine {
class Camera;
}

namespace OrvaneTeam {

class PlacementSystem;

// A placed object the player drags to another free cell of the layout tool's grid; the drag's points are the
// pointer's world points on the ground.
class DraggableObject : public engine::Behaviour {
 public:
  engine::Vector3 offset;
  GridCell originalGridPosition;
  engine::Ref<PlacementSystem> placementSystem;
  engine::Ref<engine::Camera> mainCamera;

  void Start() override;
  void BeginDrag(engine::Vector3 pointerWorld);
  // Follows the pointer in x and z; the height stays.
  void Drag(engine::Vector3 pointerWorld);
  // Snaps to the cell under the pointer when the object may stand there, else back to where the drag began;
  // true when it moved.
  bool EndDrag(engine::Vector3 pointerWorld);
};

}  // namespace OrvaneTeam
