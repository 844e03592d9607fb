#pragma once
#include <vector>

#include "combat/StateMachine/MoveState.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class NavAgent;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

// A move state that flees between the "Corner" markers within 10 units, resting 2 s at each. The corner list
// is rebuilt on every entry and the steering stops when the state is left.
class RunAwayState : public MoveState {
 public:
  static constexpr float kCornerRadius = 10.0f;
  static constexpr float kRestSeconds = 2.0f;

  void Initialize() override;
  void Enter() override;
  void Exit() override;
  void LogicUpdate() override;

  const std::vector<engine::Ref<engine::Transform>>& corners() const { return _listCornerPos; }
  int cornerIndex() const { return _cornerIndex; }

 private:
  // Sends the agent to corner `index`; false when there is nowhere to go.
  bool SteerTo(int index);
  // Waits for each arrival, rests, and goes on to the next corner.
  engine::Routine Patrol();

  std::vector<engine::Ref<engine::Transform>> _listCornerPos;
  int _cornerIndex = 0;
  engine::Ref<engine::NavAgent> _agent;
  engine::RoutineHandle _arrival;
};

}  // namespace OrvaneTeam
