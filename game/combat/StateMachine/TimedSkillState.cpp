/*
 * Counts down the running time of a skill cast and, on the step that uses it up, sends the actor
 * back to attacking or to looking for an enemy. Animation events come in separately and can show
 * the weapon or fire the cast before that time is over.
 */
#include "combat/StateMachine/TimedSkillState.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/ActorDetection.h"
#include "combat/Animation/ActorAnimator.h"
#include "engine/core/GameObject.h"

namespace OrvaneTeam {

void TimedSkillState::LogicUpdate() {
  // Zero or less means the time was already used up, so the hand-over below runs once per
  // countdown. With 0.05 left and steps of 0.02, it comes on the third step.
  if (_animDuration <= 0.0f) return;
  _animDuration -= StepTime();
  if (_animDuration > 0.0f) return;
  ActorController* owner = Player();
  if (!owner) return;
  ActorDetection* detection = owner->ActorDetect();
  if (detection && detection->CheckEnemyInRangeAttack(owner->FinalStats().attackRange)) {
    owner->StopMoveToTarget();
    ChangeTo(owner->AttackState());
  } else {
    owner->FindEnemyInBoard();
  }
}

void TimedSkillState::OnAnimEvent(const std::string& evtName) {
  if (evtName == eventKeyActivePlaceHold) {
    if (weaponPlaceHold) ShowWeapon(true);
    return;
  }
  // Without hasActionAnimEvent the event is ignored, so it cannot cast a second time.
  if (evtName == eventKey && hasActionAnimEvent) {
    ShowWeapon(false);
    Activate();
  }
}

float TimedSkillState::ReadDuration() const {
  const ActorController* owner = Player();
  const ActorAnimator* animator = owner ? owner->Animator.get() : nullptr;
  const float length = animator ? animator->GetAnimDurationLength(clipAnim) : 0.0f;
  // A null owner, a missing animator and a clip length of zero all end up here.
  return length > 0.0f ? length : durationWithoutClip;
}

void TimedSkillState::Listen(bool on) {
  ActorController* owner = Player();
  ActorAnimator* animator = owner ? owner->Animator.get() : nullptr;
  if (!animator) return;
  if (on) {
    animator->AddTrigger(this);
  } else {
    animator->RemoveTrigger(this);
  }
}

void TimedSkillState::PlayAction() {
  if (ActorController* owner = Player())
    if (ActorAnimator* animator = owner->Animator.get()) animator->PlayAnimation(animationName, 1.0f);
}

void TimedSkillState::ShowWeapon(bool visible) {
  if (engine::GameObject* weapon = weaponPlaceHold.get()) weapon->SetActive(visible);
}

}  // namespace OrvaneTeam
