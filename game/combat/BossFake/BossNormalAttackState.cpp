/*
 * Drives the boss's repeated close-range blow while this state is active. LogicUpdate counts down
 * the cooldown and starts an attack when the target is in reach. The damage then comes from the
 * animation event, for which the state registers on Enter and unregisters on Exit, or directly
 * when there is no attack clip.
 */
#include "combat/BossFake/BossNormalAttackState.h"

#include "combat/Actor/ActorController.h"
#include "combat/Animation/ActorAnimator.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "foundation/Config/GameData.h"

namespace OrvaneTeam {

void BossNormalAttackState::AddListenerTriggerEvent() {
  if (ActorController* owner = Player())
    if (ActorAnimator* animator = owner->Animator.get()) animator->AddTrigger(this);
}

void BossNormalAttackState::Enter() {
  // Starting at zero lets the boss strike on the first update with a target in reach.
  cooldownTimer = 0.0f;
  AddListenerTriggerEvent();
  AttackState::Enter();
}

void BossNormalAttackState::Exit() {
  if (ActorController* owner = Player())
    if (ActorAnimator* animator = owner->Animator.get()) animator->RemoveTrigger(this);
  AttackState::Exit();
}

void BossNormalAttackState::LogicUpdate() {
  ActorController* owner = Player();
  if (!owner) return;
  cooldownTimer -= StepTime();
  ActorController* target = owner->Target.get();
  // The timer keeps running without a target or out of reach, so a waiting boss strikes as soon as
  // one comes close.
  if (cooldownTimer > 0.0f || !target) return;
  if (engine::Vector3::Distance(owner->transform().position(), target->transform().position()) > kReach) return;
  cooldownTimer = kCooldown;
  TriggerAttack();
}

void BossNormalAttackState::TriggerAttack() {
  AttackState::TriggerAttack();
  ActorController* owner = Player();
  ActorAnimator* animator = owner ? owner->Animator.get() : nullptr;
  if (animator) animator->PlayAnimation(GameData::ANIM_ATTACK, 1.0f);
  // Exactly one path should land the blow; hitting here with a clip present would add to the
  // event's damage.
  if (!HasAttackClip()) Hit();
}

// A missing owner, model or Animator also counts as no clip.
bool BossNormalAttackState::HasAttackClip() const {
  const ActorController* owner = Player();
  const ActorAnimator* model = owner ? owner->Animator.get() : nullptr;
  const auto* animator = model ? model->gameObject().GetComponent<engine::Animator>() : nullptr;
  return animator && animator->HasState(GameData::ANIM_ATTACK);
}

void BossNormalAttackState::OnAnimEvent(const std::string& evtName) {
  if (evtName == kHitEvent) Hit();
}

void BossNormalAttackState::Hit() {
  ActorController* owner = Player();
  // The target is read again when the blow lands, without a new distance check, so stepping back
  // after the swing starts does not avoid it.
  ActorController* target = owner ? owner->Target.get() : nullptr;
  if (target) target->TakeDamage(owner->FinalStats().attack, DamageTypes::PHYSICAL, owner);
}

}  // namespace OrvaneTeam
