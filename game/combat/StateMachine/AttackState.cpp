/*
 * Keeps the swing rhythm shared by the attack states. Entry turns attack speed into an interval,
 * fits the clip to it and raises the waiting flag; the update counts the interval down, then
 * starts a new one with a rage gain if an enemy is in range, or looks for another enemy. The skill
 * check is separate, so subclasses call it after the update.
 */
#include "combat/StateMachine/AttackState.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/ActorDetection.h"
#include "combat/Actor/Rage.h"
#include "combat/Actor/SkillActive.h"
#include "combat/Animation/ActorAnimator.h"
#include "combat/StateMachine/StateMachine.h"
#include "foundation/Config/GameData.h"

namespace OrvaneTeam {

void AttackState::Enter() {
  ActorController* owner = Player();
  const float interval = AttackInterval(owner ? owner->FinalStats().attackSpeed : 1.0f);
  timer = interval;
  timeBetweenAttack = interval;
  // Must come before CaculatorTime(), which divides clipLength by the interval: attack speed 2
  // gives 0.5 s, and a 0.8 s clip then plays at 1.6.
  GetAnimationLength();
  CaculatorTime();
  TriggerAttack();
}

void AttackState::CaculatorTime() {
  speed = AnimationSpeed(timeBetweenAttack, clipLength);
  if (ActorController* owner = Player())
    if (ActorAnimator* animator = owner->Animator.get()) animator->SetBool(waitingAttack, true);
}

void AttackState::LogicUpdate() {
  ActorController* owner = Player();
  if (!owner) return;
  timer -= StepTime();
  if (timer >= 0.0f) return;
  ActorDetection* detection = owner->ActorDetect();
  // With no enemy in range the timer stays below zero, so this test repeats on each update while
  // the state lasts.
  if (!detection || !detection->CheckEnemyInRangeAttack(owner->FinalStats().attackRange)) {
    ActorController* moveTarget = owner->MoveTarget.get();
    if (!moveTarget || moveTarget->FinalStats().health <= 0)
      if (ActorAnimator* animator = owner->Animator.get()) animator->PlayAnimation(GameData::ANIM_IDLE, 1.0f);
    owner->FindEnemyInBoard();
    return;
  }
  timer = timeBetweenAttack;
  if (ActorAnimator* animator = owner->Animator.get()) animator->SetBool(waitingAttack, false);
  if (Rage* rage = owner->GetRage()) rage->IncreaseRage(kRagePerSwing);
}

void AttackState::CheckSkillsAndFace() {
  ActorController* owner = Player();
  if (!owner) return;
  Rage* rage = owner->GetRage();
  if (owner->FinalStats().hasRage && rage && rage->CanUseRage()) ChangeTo(owner->RageSkillState());
  SkillActive* slot = owner->GetSkillActive();
  // ChangeTo() takes effect at once, so the current state is read again here to keep the active
  // skill from replacing a rage skill just entered.
  if (slot && slot->CanUse() && stateMachine && stateMachine->CurrentState() != owner->RageSkillState())
    ChangeTo(owner->ActiveSkillState());
  owner->UpdateTargetPos(owner->Target.get());
}

}  // namespace OrvaneTeam
