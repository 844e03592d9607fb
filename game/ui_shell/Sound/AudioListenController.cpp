/*
 * Moves the audio listener to the point where the camera's forward ray meets the ground plane,
 * repeated at a fixed interval by a routine that OnEnable starts.
 */
#include "ui_shell/Sound/AudioListenController.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace OrvaneTeam {

void AudioListenController::OnEnable() {
  // Sets the plane to y = 0 on each enable, replacing a value assigned earlier.
  zeroPlane = ListenPlane{{0, 1, 0}, {0, 0, 0}};
  StartRoutine(Follow());
}

bool AudioListenController::Raycast(const ListenPlane& plane, engine::Vector3 origin, engine::Vector3 direction,
                                    engine::Vector3& hit) {
  const float denom = engine::Vector3::Dot(plane.normal, direction);
  if (std::fabs(denom) < 1e-6f) return false;
  // From (0, 8, 0) along (0.6, -0.8, 0) to the plane y = 0, this is -8 / -0.8 = 10, so hit is (6,
  // 0, 0). On a false return hit is left unchanged.
  const float distance = engine::Vector3::Dot(plane.point - origin, plane.normal) / denom;
  if (distance <= 0) return false;
  hit = origin + direction * distance;
  return true;
}

engine::Routine AudioListenController::Follow() {
  while (gameObject().activeInHierarchy()) {
    engine::Vector3 hit;
    if (viewCamera && listener &&
        Raycast(zeroPlane, viewCamera->position(), viewCamera->forward(), hit)) {
      listener->transform().SetPosition(hit);
    }
    co_await engine::WaitForSeconds{interval};
  }
}

}  // namespace OrvaneTeam
