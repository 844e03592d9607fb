/*
 * Opens an enemy region on each target and stages the visuals in two steps, the lance at first and
 * the aura and zone after a delay. Region entry starts a separate delayed routine that slows the
 * victim and applies the hit list. The two delays are independent of each other.
 */
#include "combat/SkillSystem/SkillActive/IceLance.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/Actor/FixedWait.h"
#include "engine/core/GameObject.h"

namespace OrvaneTeam {

void IceLance::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const {
  // The region prefab acts as a switch: without it there is no region, no visuals and no slow.
  if (ineLanceVFXPrefab.empty()) return;
  ActorController* caster = cast.caster();
  for (ActorController* target : targetActors) {
    OpenRegion(cast, ineLanceVFXPrefab, effectDuration, &target->transform(), {}, radius, EnemyTagOf(caster), 1.0f);
    cast.StartTrackedRoutine([](const IceLance* self, AbilityRuntime* run,
                                engine::Ref<ActorController> spot) -> engine::Routine {
      // Looks the target up on each call, so effects due after the wait are dropped if it has
      // gone.
      auto place = [&](const std::string& prefab) {
        if (ActorController* at = spot.get())
          run->CreateVfxOnTarget(prefab, self->effectDuration, engine::Vector3::zero(), &at->transform());
      };
      place(self->lanceVFXPrefab);
      co_await WaitFixedSeconds(self->zoneDelayTime);
      place(self->auraPrefab);
      place(self->zonePrefab);
    }(this, &cast, engine::Ref<ActorController>(target)));
  }
}

// Leaving during the delay does not cancel the slow, because the exit handler clears the mark and
// leaves the routine running.
void IceLance::OnEnterEffectRegion(AbilityRuntime& cast, ActorController* actor, float /*timePassed*/) const {
  if (!EnterOnce(cast, actor)) return;
  cast.StartTrackedRoutine([](const IceLance* self, AbilityRuntime* run,
                              engine::Ref<ActorController> victim) -> engine::Routine {
    co_await WaitFixedSeconds(self->delayTriggerTime);
    ActorController* target = victim.get();
    if (!target) co_return;
    self->TimedSlow(*run, target, self->slowPercent, self->effectDuration);
    self->HitListOn(*run, target);
  }(this, &cast, engine::Ref<ActorController>(actor)));
}

// Without this the actor would stay marked, and a later entry would be ignored.
void IceLance::OnExitEffectRegion(AbilityRuntime& cast, ActorController* actor) const { LeaveOnce(cast, actor); }

}  // namespace OrvaneTeam
