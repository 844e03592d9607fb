#pragma once
// Internal to the physics: small geometry helpers shared by the shapes and the world.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine::shape {

// The point of segment [a, b] nearest to p.
inline Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  Vector3 ab = b - a;
  float len2 = Vector3::Dot(ab, ab);
  if (len2 <= 1e-12f) return a;
  float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

// Minimises a convex function of t on [0, 1] (distance from a point moving on a segment to a convex shape).
template <class F>
float MinimiseConvex(F&& f, float& bestT) {
  float lo = 0, hi = 1;
  for (int i = 0; i < 40; ++i) {
    float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (f(m1) <= f(m2)) {
      hi = m2;
    } else {
      lo = m1;
    }
  }
  bestT = (lo + hi) * 0.5f;
  float best = f(bestT);
  // The ends, in case the minimum sits exactly there.
  if (float f0 = f(0.0f); f0 < best) best = f0, bestT = 0;
  if (float f1 = f(1.0f); f1 < best) best = f1, bestT = 1;
  return best;
}

}  // namespace engine::shape
