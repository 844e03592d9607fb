#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

// A navigation agent without a navigation mesh: it walks its object in a straight line on the ground plane
// (x and z; its height stays as it is) towards `destination` at `speed` units per second, and stops when its
// ground-plane distance to the destination is at most `stoppingDistance` (it never overshoots: the last step
// ends on that circle). There is no path finding and no avoidance: agents and obstacles pass through each
// other. Paths are ready at once, so `pathPending()` is always false and `remainingDistance()` is correct
// right after SetDestination.
//
// Agents move in the fixed step (after FixedUpdate), so a walk covers the same ground at any frame rate; a
// disabled agent, one on an inactive object, a stopped one and one without a destination do not move.
class NavAgent : public Behaviour {
 public:
  NavAgent();
  ~NavAgent() override;

  float speed() const { return speed_; }
  void SetSpeed(float unitsPerSecond) { speed_ = unitsPerSecond; }
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }

  Vector3 destination() const { return destination_; }
  // Sets where to walk to. Refused (logged as a warning, returns false) while the agent is disabled or its
  // object inactive, like the platform's agent off the mesh.
  bool SetDestination(Vector3 target);
  bool hasPath() const { return hasPath_; }
  // Forgets the destination; the agent stands still.
  void ResetPath();
  bool pathPending() const { return false; }
  // Ground-plane distance to the destination; 0 without one.
  float remainingDistance() const;

  // The last step's motion in units per second (zero while standing). Setting it changes what it reads
  // until the next step; it does not push the agent.
  Vector3 velocity() const { return velocity_; }
  void SetVelocity(Vector3 velocity) { velocity_ = velocity; }
  bool isStopped() const { return isStopped_; }
  void SetIsStopped(bool stopped);

  // Moves the object to `position` at once, keeping the destination.
  bool Warp(Vector3 position);

  void OnEnable() override;
  void OnDisable() override;

  // One fixed step of movement (the engine calls it; tests may too).
  void Step(float deltaSeconds);

 private:
  float speed_ = 3.5f;
  float stoppingDistance_ = 0.0f;
  Vector3 destination_;
  bool hasPath_ = false;
  Vector3 velocity_;
  bool isStopped_ = false;
};

}  // namespace engine
