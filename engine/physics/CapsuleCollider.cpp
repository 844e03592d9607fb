/*
 * Treats a capsule as all points within a radius of an inner segment. WorldSegment derives that
 * segment and radius from the current transform, and bounds, closest point and raycast all start
 * from it, so a change to its scaling rules reaches all three.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& radius) const {
  const Transform& t = transform();
  Vector3 s = t.lossyScale();
  float axisScale = std::fabs(direction_ == 0 ? s.x : direction_ == 1 ? s.y : s.z);
  float crossA = std::fabs(direction_ == 0 ? s.y : s.x), crossB = std::fabs(direction_ == 2 ? s.y : s.z);
  // The larger cross scale wins, so the cross-section stays round under uneven scaling.
  radius = std::fabs(radius_) * std::max(crossA, crossB);
  // Height includes both caps. Height 2 and radius 0.5 leave a half segment of 0.5; height 0.8
  // would give -0.1, which becomes 0 and makes a sphere.
  float half = std::max(0.0f, std::fabs(height_) * axisScale * 0.5f - radius);
  Vector3 axis = direction_ == 0 ? Vector3::right() : direction_ == 1 ? Vector3::up() : Vector3::forward();
  Vector3 dir = (t.rotation() * axis).normalized();
  Vector3 c = worldCenter();
  a = c - dir * half;
  b = c + dir * half;
}

Bounds CapsuleCollider::bounds() const {
  Vector3 a, b;
  float r;
  WorldSegment(a, b, r);
  Vector3 lo{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::min(a.z, b.z) - r};
  Vector3 hi{std::max(a.x, b.x) + r, std::max(a.y, b.y) + r, std::max(a.z, b.z) + r};
  return Bounds::FromMinMax(lo, hi);
}

Vector3 CapsuleCollider::ClosestPoint(Vector3 position) const {
  Vector3 a, b;
  float r;
  WorldSegment(a, b, r);
  Vector3 q = shape::ClosestOnSegment(a, b, position);
  Vector3 d = position - q;
  float m = d.magnitude();
  // Past this line m is greater than r, and r is not negative, so the division never sees zero.
  if (m <= r) return position;
  return q + d * (r / m);
}

bool CapsuleCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  Vector3 a, b;
  float r;
  WorldSegment(a, b, r);
  auto distAt = [&](float s) {
    Vector3 p = ray.GetPoint(s);
    return (p - shape::ClosestOnSegment(a, b, p)).magnitude();
  };
  if (distAt(0) <= r) {
    hit = {const_cast<CapsuleCollider*>(this), ray.origin, -ray.direction, 0};
    return true;
  }
  // Far enough to pass the whole capsule; then the nearest approach along the ray.
  float reach = (a - ray.origin).magnitude() + (b - a).magnitude() + r;
  // Also turns an infinite maxDistance into a finite length, which the search over u from 0 to 1
  // needs. Reach is a length, so the ray direction must be a unit vector, as Physics::Raycast
  // makes it.
  float limit = std::min(maxDistance, reach);
  float t = 0;
  float best = shape::MinimiseConvex([&](float u) { return distAt(u * limit); }, t);
  if (best > r) return false;
  // The distance falls until the nearest approach: find where it first reaches r.
  float lo = 0, hi = t * limit;
  // Bisection keeps lo outside the capsule and hi within r of the segment, so hi is the end to
  // report.
  for (int i = 0; i < 40; ++i) {
    float mid = (lo + hi) * 0.5f;
    if (distAt(mid) <= r) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  Vector3 p = ray.GetPoint(hi);
  hit = {const_cast<CapsuleCollider*>(this), p, (p - shape::ClosestOnSegment(a, b, p)).normalized(), hi};
  return true;
}

}  // namespace engine
