#pragma once
#include "engine/audio/AudioListener.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"

namespace OrvaneTeam {

// A plane through `point` with unit `normal`.
struct ListenPlane {
  engine::Vector3 normal{0, 1, 0};
  engine::Vector3 point{};
};

// Keeps the scene's audio listener on the ground point at the centre of the camera's view. The engine has
// no camera yet: `viewCamera` is the camera's transform (the ray through the centre of a view runs along the
// camera's forward axis).
class AudioListenController : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioListener> listener;
  engine::Ref<engine::Transform> viewCamera;
  float interval = 0.1f;
  ListenPlane zeroPlane;

  void OnEnable() override;

  // Where the centre-of-view ray meets the plane in front of the camera; false when parallel or behind.
  static bool Raycast(const ListenPlane& plane, engine::Vector3 origin, engine::Vector3 direction,
                      engine::Vector3& hit);

 private:
  engine::Routine Follow();
};

}  // namespace OrvaneTeam
