/*
 * Answers the box's geometric questions in the box's own frame. A world point or ray is shifted by
 * the centre and turned by the inverse rotation, so the box becomes plus or minus worldHalfSize on
 * three axes, and the answer is turned back to world space. The transform is read on every call
 * and nothing is cached.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

Vector3 BoxCollider::worldHalfSize() const {
  Vector3 s = transform().lossyScale();
  // The absolute values keep mirrored (negative) scales and sizes usable: std::clamp in
  // ClosestPoint needs its low bound not above its high one.
  return {std::fabs(size_.x * s.x) * 0.5f, std::fabs(size_.y * s.y) * 0.5f, std::fabs(size_.z * s.z) * 0.5f};
}

Bounds BoxCollider::bounds() const {
  Quaternion q = transform().rotation();
  Vector3 h = worldHalfSize();
  Vector3 ax = q * Vector3{h.x, 0, 0}, ay = q * Vector3{0, h.y, 0}, az = q * Vector3{0, 0, h.z};
  // Each world axis adds up what the three turned half edges reach along it. Half sizes of 1
  // turned 45 degrees about y give 0.707 + 0.707 = 1.414 in x.
  Vector3 e{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
            std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
  return {worldCenter(), e};
}

Vector3 BoxCollider::ClosestPoint(Vector3 position) const {
  Quaternion q = transform().rotation();
  Vector3 c = worldCenter();
  Vector3 h = worldHalfSize();
  Vector3 local = q.Inverse() * (position - c);
  Vector3 clamped{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y), std::clamp(local.z, -h.z, h.z)};
  if (clamped == local) return position;
  return c + q * clamped;
}

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  Quaternion q = transform().rotation();
  Quaternion inv = q.Inverse();
  Vector3 c = worldCenter();
  Vector3 h = worldHalfSize();
  Vector3 o = inv * (ray.origin - c);
  Vector3 d = inv * ray.direction;
  float tMin = 0, tMax = maxDistance;
  int hitAxis = -1;
  float hitSign = 0;
  const float oa[3] = {o.x, o.y, o.z}, da[3] = {d.x, d.y, d.z}, ha[3] = {h.x, h.y, h.z};
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them, so it either misses at once or
    // leaves the range untouched; dividing would blow up.
    if (std::fabs(da[i]) < 1e-12f) {
      if (oa[i] < -ha[i] || oa[i] > ha[i]) return false;
      continue;
    }
    float t1 = (-ha[i] - oa[i]) / da[i], t2 = (ha[i] - oa[i]) / da[i];
    float sign = -1;
    if (t1 > t2) std::swap(t1, t2), sign = 1;
    // The last face plane entered is the one hit. With half size 1, origin x = -3 and direction
    // +x, t1 = 2 and t2 = 4, so the hit is at 2 with normal -x.
    if (t1 > tMin) tMin = t1, hitAxis = i, hitSign = sign;
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  // A ray that starts inside enters no face: it hits at distance 0 with the normal facing back
  // along the ray.
  Vector3 n = -ray.direction;
  if (hitAxis >= 0) {
    Vector3 local{hitAxis == 0 ? hitSign : 0, hitAxis == 1 ? hitSign : 0, hitAxis == 2 ? hitSign : 0};
    n = q * local;
  }
  hit = {const_cast<BoxCollider*>(this), ray.GetPoint(tMin), n, tMin};
  return true;
}

}  // namespace engine
