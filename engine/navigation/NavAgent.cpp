/*
 * Moves enabled agents in a straight line over the x/z plane toward their destinations, leaving
 * height unchanged. SetDestination only records the target; a system registered for the
 * FixedMotion phase calls Step, which changes the position and derives the velocity. Enabling an
 * agent puts it on a shared list of raw pointers, and both disabling and destruction take it off.
 */
#include "engine/navigation/NavAgent.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Enabled agents, in the order they were enabled (the order they move in).
std::vector<NavAgent*>& Agents() {
  static auto* agents = new std::vector<NavAgent*>;  // never destroyed: destructors at exit still leave it
  return *agents;
}
StaticResetHook resetHook{[] { Agents().clear(); }};

[[maybe_unused]] const int motionSystem = Runtime::RegisterSystem(Runtime::Phase::FixedMotion, [] {
  // Steps run over a snapshot, so the shared list may change meanwhile; an agent gone or disabled
  // by its turn is skipped below.
  std::vector<Ref<NavAgent>> agents(Agents().begin(), Agents().end());
  float dt = Time::fixedDeltaTime();
  bool moved = false;
  for (auto& ref : agents) {
    NavAgent* agent = ref.get();
    if (agent == nullptr || !agent->isActiveAndEnabled()) continue;
    agent->Step(dt);
    moved = moved || agent->velocity().sqrMagnitude() > 0;
  }
  // The rest of the step (animation events, triggers) queries the colliders where the agents took them.
  if (moved) PhysicsWorld::MarkDirty();
});

float GroundDistance(Vector3 a, Vector3 b) {
  float dx = b.x - a.x, dz = b.z - a.z;
  return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

NavAgent::NavAgent() = default;
NavAgent::~NavAgent() { std::erase(Agents(), this); }

void NavAgent::OnEnable() {
  // The search keeps an agent from being listed, and so moved, twice per step.
  if (std::find(Agents().begin(), Agents().end(), this) == Agents().end()) Agents().push_back(this);
}

void NavAgent::OnDisable() {
  std::erase(Agents(), this);
  velocity_ = Vector3::zero();
}

bool NavAgent::SetDestination(Vector3 target) {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("NavAgent.SetDestination can only be called on an active agent (" + gameObject().name() + ")");
    return false;
  }
  destination_ = target;
  hasPath_ = true;
  return true;
}

void NavAgent::ResetPath() {
  hasPath_ = false;
  velocity_ = Vector3::zero();
}

float NavAgent::remainingDistance() const {
  if (!hasPath_) return 0;
  return GroundDistance(transform().position(), destination_);
}

// The path survives a stop, so clearing the flag resumes travel to the same destination.
void NavAgent::SetIsStopped(bool stopped) {
  isStopped_ = stopped;
  if (stopped) velocity_ = Vector3::zero();
}

bool NavAgent::Warp(Vector3 position) {
  transform().SetPosition(position);
  velocity_ = Vector3::zero();
  return true;
}

void NavAgent::Step(float deltaSeconds) {
  if (!hasPath_ || isStopped_ || deltaSeconds <= 0) {
    velocity_ = Vector3::zero();
    return;
  }
  Transform& t = transform();
  Vector3 p = t.position();
  float distance = GroundDistance(p, destination_);
  float stopAt = std::max(0.0f, stoppingDistance_);
  // Passing this test also means distance is above zero, which the division below needs. The path
  // stays set on arrival, so an agent pushed away walks back.
  if (distance <= stopAt || speed_ <= 0) {
    velocity_ = Vector3::zero();
    return;
  }
  // Cut short at the stopping ring: speed 5 and a 0.02 s step allow 0.1, but at distance 2.04 with
  // stopping distance 2 only 0.04 is travelled, and the velocity becomes 2, not 5.
  float travel = std::min(speed_ * deltaSeconds, distance - stopAt);
  Vector3 dir{(destination_.x - p.x) / distance, 0, (destination_.z - p.z) / distance};
  Vector3 next{p.x + dir.x * travel, p.y, p.z + dir.z * travel};
  if (travel >= distance) next = {destination_.x, p.y, destination_.z};  // land exactly, no rounding crumbs
  t.SetPosition(next);
  velocity_ = dir * (travel / deltaSeconds);
}

}  // namespace engine
