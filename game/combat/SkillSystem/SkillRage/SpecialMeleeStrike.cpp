/*
 * Starts the special attack animation and hands it a callback that deals the damage. Without an
 * animator the same callback runs at once, so the strike does not depend on having one.
 */
#include "combat/SkillSystem/SkillRage/SpecialMeleeStrike.h"

#include "combat/Actor/ActorController.h"
#include "combat/Animation/ActorAnimator.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

void SpecialMeleeStrike::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  ActorController* caster = cast.caster();
  if (!caster) return;
  ActorController* target = cast.ContextTargetOr(
      [](TargetDetector& detector, engine::Transform& self) { return detector.GetNearestTarget(self, false); });
  if (!target) {
    engine::Debug::Log("No enemies found for Special Melee Strike!");
    return;
  }
  // Fixed at the trigger: later changes to the caster's attack do not alter this hit.
  const float damage = cast.context().damageMultiplier * static_cast<float>(caster->FinalStats().attack);
  ActorAnimator* animator = caster->Animator.get();
  cast.animDuration = animator ? animator->GetAnimDurationLength(clipAnim) : 0.0f;
  engine::Ref<ActorController> user(caster);
  AbilityRuntime* runtime = &cast;
  // Caster and target are looked up when the hit runs, and if either is gone by then no damage is
  // dealt.
  auto hit = [runtime, user, damage] {
    ActorController* owner = user.get();
    ActorController* struck = runtime->ContextTarget();
    if (owner && struck) struck->TakeDamage(static_cast<int>(damage), DamageTypes::MAGIC, owner);
  };
  if (animator) {
    // A clip of 1.5 s passes 0.5 s as the hit time.
    animator->PlayAnimation(specialAtkAnimName, 1.0f, hit, cast.animDuration / 3.0f);
  } else {
    hit();
  }
}

}  // namespace OrvaneTeam
