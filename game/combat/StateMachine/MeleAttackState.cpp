/*
 * Turns animation events into melee hits. Entry lets the base compute the playback speed,
 * registers for events and starts the clip; each matching event damages the current target and
 * raises the attack event. The base timer does not deal damage itself, it only paces the swing
 * flag and rage.
 */
#include "combat/StateMachine/MeleAttackState.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/SkillActive.h"
#include "combat/Animation/ActorAnimator.h"

namespace OrvaneTeam {

void MeleAttackState::AddListenerTriggerEvent() {
  if (ActorController* owner = Player())
    if (ActorAnimator* animator = owner->Animator.get()) animator->AddTrigger(this);
}

void MeleAttackState::Enter() {
  // Runs first because it sets `speed`, which PlayAnimation() below needs.
  AttackState::Enter();
  AddListenerTriggerEvent();
  if (ActorController* owner = Player()) {
    // A melee hero's slot opens one cooldown after its first attack; later entries leave the cooldown alone.
    if (SkillActive* slot = owner->GetSkillActive()) slot->StartFirstCoolDown();
    if (ActorAnimator* animator = owner->Animator.get()) animator->PlayAnimation(_animName, speed);
  }
}

void MeleAttackState::LogicUpdate() {
  AttackState::LogicUpdate();
  CheckSkillsAndFace();
}

void MeleAttackState::Exit() {
  // Pairs with the registration in Enter(), so that events do not reach this state after it is
  // left.
  if (ActorController* owner = Player())
    if (ActorAnimator* animator = owner->Animator.get()) animator->RemoveTrigger(this);
}

void MeleAttackState::GetAnimationLength() {
  if (ActorController* owner = Player())
    if (ActorAnimator* animator = owner->Animator.get()) clipLength = animator->GetAnimDurationLength(clipName);
}

void MeleAttackState::OnAnimEvent(const std::string& evtName) {
  if (evtName != eventKey) return;
  ActorController* owner = Player();
  ActorController* target = owner ? owner->Target.get() : nullptr;
  // The target is checked at the moment of the hit, since it may have died or gone after the swing
  // began.
  if (!target || target->FinalStats().health <= 0) return;
  target->TakeDamage(owner->FinalStats().attack + bonusDamageSkill, DamageTypes::PHYSICAL, owner, false, false);
  TriggerAttack();
  CaculatorTime();
}

}  // namespace OrvaneTeam
