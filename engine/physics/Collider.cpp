/*
 * Ties a collider's life to PhysicsWorld: construction draws a creation order, enabling and
 * disabling join and leave the member list, and shape changes mark the grid stale.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() : order_(PhysicsWorld::NextOrder()) {}
// Covers a collider destroyed while still a member; otherwise the world would keep a dangling
// pointer.
Collider::~Collider() { PhysicsWorld::Remove(*this); }

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  PhysicsWorld::MarkDirty();
}

void Collider::ShapeChanged() { PhysicsWorld::MarkDirty(); }

void Collider::OnEnable() { PhysicsWorld::Add(*this); }
void Collider::OnDisable() { PhysicsWorld::Remove(*this); }

Vector3 Collider::worldCenter() const { return transform().TransformPoint(center_); }

float Collider::maxScale() const {
  Vector3 s = transform().lossyScale();
  return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

}  // namespace engine
