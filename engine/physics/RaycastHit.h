/*
 * Carries what a ray query found, with the distance measured along the ray.
 */
#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Transform* transform() const;
};

}  // namespace engine
