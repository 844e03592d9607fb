/*
 * Opens a region on the caster for its enemies and hits an actor that enters, after
 * `delayTrigger`. EnterOnce and LeaveOnce work as a pair: an entry starts one hit, and the exit
 * clears the way for another.
 */
#include "combat/SkillSystem/SkillActive/ConeSlashSpell.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/Actor/FixedWait.h"
#include "engine/core/GameObject.h"

namespace OrvaneTeam {

void ConeSlashSpell::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  if (ActorController* caster = cast.caster())
    OpenRegion(cast, coneSlashRegion, effectDuration, &caster->transform(), {}, radius, EnemyTagOf(caster), 1.0f);
}

void ConeSlashSpell::OnEnterEffectRegion(AbilityRuntime& cast, ActorController* actor, float /*timePassed*/) const {
  if (!EnterOnce(cast, actor)) return;
  cast.StartTrackedRoutine([](const ConeSlashSpell* self, AbilityRuntime* run,
                              engine::Ref<ActorController> victim) -> engine::Routine {
    // The routine does not ask whether the victim is still in the region, so leaving during the
    // wait does not avert the hit.
    co_await WaitFixedSeconds(self->delayTrigger);
    ActorController* caster = run->caster();
    ActorController* target = victim.get();
    if (!caster || !target) co_return;
    // Attack is read after the wait, so a buff gained or lost meanwhile counts.
    FullHit(target, HeroSkill::Up((self->damagePercent * static_cast<float>(caster->FinalStats().attack))),
            self->damageType);
    self->HitListOn(*run, target);
  }(this, &cast, engine::Ref<ActorController>(actor)));
}

void ConeSlashSpell::OnExitEffectRegion(AbilityRuntime& cast, ActorController* actor) const { LeaveOnce(cast, actor); }

}  // namespace OrvaneTeam
