/*
 * Answers the geometric queries on a sphere: its bounding box, nearest point and first ray hit.
 * Each works from the world centre and world radius, worked out anew on every call.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/physics/RaycastHit.h"

namespace engine {

float SphereCollider::worldRadius() const { return std::fabs(radius_) * maxScale(); }

Bounds SphereCollider::bounds() const {
  float r = worldRadius();
  return {worldCenter(), {r, r, r}};
}

Vector3 SphereCollider::ClosestPoint(Vector3 position) const {
  Vector3 c = worldCenter();
  Vector3 d = position - c;
  float r = worldRadius();
  float m = d.magnitude();
  // A position inside or on the sphere is its own nearest point; returning here also keeps a zero
  // m out of the division.
  if (m <= r) return position;
  return c + d * (r / m);
}

bool SphereCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  Vector3 c = worldCenter();
  float r = worldRadius();
  Vector3 oc = ray.origin - c;
  float b = Vector3::Dot(oc, ray.direction);
  float cc = Vector3::Dot(oc, oc) - r * r;
  if (cc <= 0) {  // starts inside
    hit = {const_cast<SphereCollider*>(this), ray.origin, -ray.direction, 0};
    return true;
  }
  // With the origin 5 before the centre and radius 1, b = -5, cc = 24 and disc = 1, so t = 4.
  float disc = b * b - cc;
  if (b > 0 || disc < 0) return false;
  float t = -b - std::sqrt(disc);
  if (t > maxDistance) return false;
  Vector3 p = ray.GetPoint(t);
  hit = {const_cast<SphereCollider*>(this), p, (p - c).normalized(), t};
  return true;
}

}  // namespace engine
