#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

// A camera is its transform: it sits at the object's position and looks along the object's forward (+z), with
// the object's up (+y) as the screen's up. It projects onto a screen of Screen::width() × Screen::height()
// pixels, origin at the bottom left, with aspect width / height:
// - perspective: fieldOfView is the vertical angle in degrees; a point at depth d along forward that is
//   tan(fieldOfView / 2) × d above the axis lands on the top edge;
// - orthographic: orthographicSize is half the visible height in world units.
// WorldToScreenPoint's z is the point's depth along forward (negative behind the camera, where a
// perspective camera mirrors the point, as the platform does). A point in the perspective camera's own
// plane (depth 0) has no screen point: x and y are NaN.
class Camera : public Behaviour {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  void OnEnable() override;
  void OnDisable() override;

  // The first enabled camera (active and enabled, in enabling order) tagged "MainCamera", or nullptr.
  static Camera* main();
  // Every enabled camera, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool value) { orthographic_ = value; }
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float aspect() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The ray from the camera through a screen point (z of the point is ignored).
  Ray ScreenPointToRay(Vector2 screenPoint) const;

 private:
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  float fieldOfView_ = 60.0f;
};

}  // namespace engine
