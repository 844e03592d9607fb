/*
 * Deals direct damage at once, then fires a delayed ice shot whose hit drives the rest of the
 * skill. The shot's callback looks up the caster's runtime and calls OnIceHit, which freezes the
 * victim and opens a region on the spot. Region entry applies the slow and its effect, and region
 * exit lifts them in turn.
 */
#include "combat/SkillSystem/SkillActive/FrozenNova.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include <algorithm>

#include "combat/Actor/FixedWait.h"
#include "combat/SkillSystem/SkillActive/IceSpell/IceSpellProjectile.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

// The shot itself carries 0 damage, because the skill's damage has already been dealt by
// DealDamage before the delay.
void FrozenNova::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  cast.DealDamage();
  cast.StartTrackedRoutine([](const FrozenNova* self, AbilityRuntime* run) -> engine::Routine {
    co_await WaitFixedSeconds(self->delayShootBigArrow);
    ActorController* caster = run->caster();
    engine::GameObject* shot = FireStraight(caster, self->frostPrefab, 0.0f, self->offset);
    if (!shot) co_return;
    auto* ice = shot->GetComponent<IceSpellProjectile>();
    if (!ice) co_return;
    // The shot may land after its caster is gone: the callback finds the caster's state again then.
    auto struck = [self, user = engine::Ref<ActorController>(caster)](ActorController* actor) {
      ActorController* owner = user.get();
      // The runtime is looked up at impact and not captured, since the caster and its state may
      // have gone while the shot was in flight.
      AbilityRuntime* state = owner ? AbilityRuntimes::Find(*owner, *self) : nullptr;
      if (state && actor) self->OnIceHit(*state, actor);
    };
    ice->Initialize(shot->transform().forward(), self->arrowSpeed, caster, 0.0f, run->context().isCriticalHit,
                    self->lstHitVfxTimelines, struck);
  }(this, &cast));
}

void FrozenNova::OnIceHit(AbilityRuntime& cast, ActorController* actor) const {
  TimedFreeze(cast, actor, effectDuration);
  OpenRegion(cast, frozenNovaRegionVfx, effectDuration, nullptr, actor->transform().position(), frozenNovaRadius,
             EnemyTagOf(cast.caster()), 1.0f);
}

void FrozenNova::OnEnterEffectRegion(AbilityRuntime& cast, ActorController* actor, float /*timePassed*/) const {
  // Entry can be reported again for an actor already inside; the guard keeps the slow and its
  // effect from being applied twice in one stay.
  if (!EnterOnce(cast, actor)) {
    engine::Debug::Log("[Frozen Nova Skill] Actor đã nằm trong region");
    return;
  }
  RegionSlow(cast, actor, slowEffectPercent, effectDuration);
  cast.CreateVfxOnTarget(slowVfx.effectPrefab, slowVfx.duration, engine::Vector3::zero(), &actor->transform());
}

// Undoes the entry: the slow is lifted and the mark removed, so that coming back in counts as a
// new entry.
void FrozenNova::OnExitEffectRegion(AbilityRuntime& cast, ActorController* actor) const {
  LiftRegionSlow(cast, actor);
  LeaveOnce(cast, actor);
}

}  // namespace OrvaneTeam
