#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace OrvaneTeam {

// The layout tool's pointer on the grid: where a screen point meets the placement layers.
class InputGrid : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> sceneCamera;
  std::uint32_t placementLayermask = 0xFFFFFFFFu;
  engine::Vector3 lastPosition;
  engine::Event<> OnClicked;

  // The hit point of the ray through the screen point within 100 units; the last hit point on a miss.
  engine::Vector3 GetSelectedMapPosition(engine::Vector2 screenPoint);
};

}  // namespace OrvaneTeam
