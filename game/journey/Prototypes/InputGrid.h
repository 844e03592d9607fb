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

  // Raises OnClicked in the frame the primary pointer goes down.
  void Update() override;
  // Whether the pointer is over a UI element (a tap there is the UI's, not the grid's).
  static bool IsPointerOverUI();
  // The primary pointer's screen point (where it was last seen).
  static engine::Vector2 PointerPosition();
  // The hit point of the ray through the pointer (or the given screen point) within 100 units; the last hit
  // point on a miss.
  engine::Vector3 GetSelectedMapPosition();
  engine::Vector3 GetSelectedMapPosition(engine::Vector2 screenPoint);

 private:
  bool _wasDown = false;
};

}  // namespace OrvaneTeam
