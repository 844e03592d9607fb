/*
 * Keeps the list of enabled cameras and converts between world positions and screen pixels.
 * OnEnable and OnDisable maintain the list, which main searches in order. Both conversions pass
 * through camera space and a normalised range of -1 to 1 across the screen, so a change to one
 * must be mirrored in the other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
StaticResetHook resetCameras{[] { Cameras().clear(); }};

// At least one pixel, so the divisions by width and height stay defined when the screen reports
// zero.
float ScreenW() { return static_cast<float>(std::max(Screen::width(), 1)); }
float ScreenH() { return static_cast<float>(std::max(Screen::height(), 1)); }
}  // namespace

void Camera::OnEnable() {
  auto& list = Cameras();
  // A camera already listed keeps its place, so a repeated enable neither duplicates it nor
  // changes which one main finds first.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() {
  auto& list = Cameras();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<Camera*>& Camera::allCameras() { return Cameras(); }

Camera* Camera::main() {
  for (Camera* c : Cameras())
    if (c->isActiveAndEnabled() && c->CompareTag(kMainCameraTag)) return c;
  return nullptr;
}

float Camera::aspect() const { return ScreenW() / ScreenH(); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Transform& t = transform();
  // The inverse rotation turns the world offset into the camera's own axes, where z is the depth.
  Vector3 v = t.rotation().Inverse() * (world - t.position());
  float w = ScreenW(), h = ScreenH();
  float halfHeight;  // half the visible height at the point's depth, in world units
  if (orthographic_) {
    halfHeight = orthographicSize_;
  } else {
    if (std::fabs(v.z) < 1e-6f) {
      float nan = std::numeric_limits<float>::quiet_NaN();
      return {nan, nan, v.z};
    }
    // Behind the camera v.z is negative, so this is too, and the divisions below flip the signs of
    // both x and y.
    halfHeight = v.z * std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
  }
  // Reached with a zero orthographic size or field of view, where dividing would have no meaning.
  if (halfHeight == 0) {
    float nan = std::numeric_limits<float>::quiet_NaN();
    return {nan, nan, v.z};
  }
  float nx = v.x / (halfHeight * aspect());  // -1 at the left edge, 1 at the right
  float ny = v.y / halfHeight;               // -1 at the bottom, 1 at the top
  return {(nx + 1) * 0.5f * w, (ny + 1) * 0.5f * h, v.z};
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
  const Transform& t = transform();
  // On a screen 800 wide, pixel 600 gives 600 / 800 * 2 - 1 = 0.5, halfway from the centre to the
  // right edge.
  float nx = screenPoint.x / ScreenW() * 2 - 1;
  float ny = screenPoint.y / ScreenH() * 2 - 1;
  Quaternion r = t.rotation();
  if (orthographic_) {
    Vector3 local{nx * orthographicSize_ * aspect(), ny * orthographicSize_, 0};
    return {t.position() + r * local, (r * Vector3::forward()).normalized()};
  }
  float tanHalf = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
  Vector3 dir{nx * tanHalf * aspect(), ny * tanHalf, 1};
  return {t.position(), (r * dir).normalized()};
}

}  // namespace engine
