/*
 * Patrols between nearby corner markers on top of the move state. Entry collects the corners,
 * steers to the remembered one and starts a routine that waits for arrival, rests and steers on.
 * The inherited update keeps running beside that routine, so an enemy in range can still lead to
 * the attack state. The corner index outlives an exit, while the list does not outlive the next
 * entry.
 */
#include "combat/StateMachine/RunAwayState.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/CombatLayers.h"
#include "combat/Actor/FixedWait.h"
#include "combat/Animation/ActorAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Routine.h"
#include "foundation/Config/GameData.h"

namespace OrvaneTeam {

void RunAwayState::Initialize() {
  if (ActorController* owner = Player()) _agent = owner->Agent();
}

void RunAwayState::Enter() {
  MoveState::Enter();
  ActorController* owner = Player();
  if (!owner) return;
  // Rebuilt on each entry: appending to the old list would visit the same corners over and over.
  _listCornerPos.clear();
  for (engine::Collider* corner : engine::Physics::OverlapSphere(owner->transform().position(), kCornerRadius,
                                                                 CombatLayers::Mask(CombatLayers::Corner()))) {
    _listCornerPos.emplace_back(&corner->transform());
  }
  // The index is kept from the last visit and may not fit the new list: index 3 with two corners
  // starts again at 0.
  if (_cornerIndex >= static_cast<int>(_listCornerPos.size())) _cornerIndex = 0;
  StopRoutine(_arrival);
  _arrival = {};
  if (SteerTo(_cornerIndex)) _arrival = StartRoutine(Patrol());
}

void RunAwayState::Exit() {
  // Stopped before the agent is disabled, because a running patrol would enable it again at its
  // next corner.
  StopRoutine(_arrival);
  _arrival = {};
  // The walk to a corner belongs to this state; whoever comes next steers the agent itself.
  if (engine::NavAgent* agent = _agent.get()) agent->SetEnabled(false);
}

void RunAwayState::LogicUpdate() { MoveState::LogicUpdate(); }

bool RunAwayState::SteerTo(int index) {
  engine::NavAgent* agent = _agent.get();
  ActorController* owner = Player();
  if (_listCornerPos.empty() || !agent || !owner) return false;
  engine::Transform* corner = _listCornerPos[static_cast<std::size_t>(index)].get();
  if (!corner) return false;
  // Needed on every leg, since Patrol() disables the agent for each rest.
  agent->SetEnabled(true);
  agent->SetDestination(corner->position());
  agent->SetSpeed(owner->FinalStats().moveSpeed);
  return true;
}

engine::Routine RunAwayState::Patrol() {
  for (;;) {
    engine::NavAgent* agent = _agent.get();
    // A pending path counts as still travelling, so the remaining distance is consulted only once
    // the path is ready.
    while (agent && agent->enabled() && (agent->pathPending() || agent->remainingDistance() > agent->stoppingDistance())) {
      co_await engine::WaitForFixedUpdate{};
      // Fetched again after each wait, as the agent may have been destroyed meanwhile.
      agent = _agent.get();
    }
    if (agent && agent->enabled()) {
      agent->SetEnabled(false);
      if (ActorController* owner = Player())
        if (ActorAnimator* animator = owner->Animator.get()) animator->PlayAnimation(GameData::ANIM_IDLE, 1.0f);
    }
    co_await WaitFixedSeconds(kRestSeconds);
    if (_listCornerPos.empty()) co_return;
    // Wraps round: with three corners, index 2 is followed by 0.
    _cornerIndex = (_cornerIndex + 1) % static_cast<int>(_listCornerPos.size());
    if (!SteerTo(_cornerIndex)) co_return;
  }
}

}  // namespace OrvaneTeam
