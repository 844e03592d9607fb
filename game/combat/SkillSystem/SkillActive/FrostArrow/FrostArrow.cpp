/*
 * Waits out the shot delay in a tracked routine, then fires one arrow and hands it its direction,
 * speed and damage.
 */
#include "combat/SkillSystem/SkillActive/FrostArrow/FrostArrow.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/Actor/FixedWait.h"
#include "combat/SkillSystem/SkillActive/FrostArrow/FrostArrowProjectile.h"
#include "engine/core/GameObject.h"

namespace OrvaneTeam {

void FrostArrow::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  // The lambda captures nothing and takes its data as parameters: those are copied into the
  // coroutine frame, while captures would die with the temporary lambda at the first wait.
  cast.StartTrackedRoutine([](const FrostArrow* self, AbilityRuntime* run) -> engine::Routine {
    co_await WaitFixedSeconds(self->delayShootBigArrow);
    ActorController* caster = run->caster();
    engine::GameObject* shot = FireStraight(caster, self->arrowPrefab, 0.0f);
    if (!shot) co_return;
    if (auto* arrow = shot->GetComponent<FrostArrowProjectile>()) {
      const AbilityContext& context = run->context();
      // Attack is read after the delay, so changes during it count: 0.5 * 1.2 * 100 gives 60.
      arrow->Initialize(shot->transform().forward(), self->arrowSpeed, caster,
                        self->damagePercent * context.damageMultiplier * static_cast<float>(caster->FinalStats().attack),
                        context.isCriticalHit, self->lstHitVfxTimelines);
    }
  }(this, &cast));
}

}  // namespace OrvaneTeam
