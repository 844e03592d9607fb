/*
 * Walks the actor towards MoveTarget and hands over to the attack state once an enemy is in range.
 * Each update first asks the detection for an enemy in range, then refreshes the search and the
 * destination, and last measures the distance to MoveTarget itself.
 */
#include "combat/StateMachine/MoveState.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/ActorDetection.h"
#include "combat/Animation/ActorAnimator.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "foundation/Config/GameData.h"

namespace OrvaneTeam {

void MoveState::Enter() {
  ActorController* owner = Player();
  if (!owner) return;
  if (ActorAnimator* animator = owner->Animator.get()) animator->PlayAnimation(GameData::ANIM_MOVE, 1.0f);
  // The obstacle goes off before the agent comes on, so this entry never has both enabled.
  if (engine::NavObstacle* obstacle = owner->Obstacle()) obstacle->SetEnabled(false);
  if (engine::NavAgent* agent = owner->Agent()) agent->SetEnabled(true);
}

void MoveState::LogicUpdate() {
  ActorController* owner = Player();
  if (!owner || owner->battleState != BattleState::Attack) return;
  ActorDetection* detection = owner->ActorDetect();
  const float range = owner->FinalStats().attackRange;
  if (detection && detection->CheckEnemyInRangeAttack(range)) {
    owner->StopMoveToTarget();
    ChangeTo(owner->AttackState());
    return;
  }
  if (detection) detection->FindEnemyInBoard();
  owner->UpdateTargetPos(owner->MoveTarget.get());
  ActorController* target = owner->MoveTarget.get();
  // Without a living target the actor stops and idles, and the search is repeated on each update
  // while this state lasts.
  if (!target || target->FinalStats().health <= 0) {
    owner->StopMoveToTarget();
    if (ActorAnimator* animator = owner->Animator.get()) animator->PlayAnimation(GameData::ANIM_IDLE, 1.0f);
    owner->FindEnemyInBoard();
    return;
  }
  // The limit is inclusive: with range 2, a target exactly 2 away is attacked.
  if (engine::Vector3::Distance(owner->transform().position(), target->transform().position()) <= range) {
    owner->StopMoveToTarget();
    ChangeTo(owner->AttackState());
  }
}

}  // namespace OrvaneTeam
