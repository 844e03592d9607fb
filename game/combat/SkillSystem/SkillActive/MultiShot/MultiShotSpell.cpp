/*
 * Waits out a delay in a tracked routine, then fires three arrows that share one damage value.
 */
#include "combat/SkillSystem/SkillActive/MultiShot/MultiShotSpell.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/Actor/FixedWait.h"
#include "combat/SkillSystem/SkillActive/MultiShot/MultiShotObject.h"
#include "engine/core/GameObject.h"

namespace OrvaneTeam {

void MultiShotSpell::OnAnimTimeTrigger(AbilityRuntime& cast,
                                       const std::vector<ActorController*>& /*targetActors*/) const {
  // The lambda captures nothing: skill and cast are parameters, which are copied into the
  // coroutine frame, while captures would die with the temporary lambda at the first wait.
  cast.StartTrackedRoutine([](const MultiShotSpell* self, AbilityRuntime* run) -> engine::Routine {
    co_await WaitFixedSeconds(self->delayShootBigArrow);
    ActorController* caster = run->caster();
    if (!caster) co_return;
    const AbilityContext& context = run->context();
    // Attack is read after the delay, so changes during the wait count.
    const float damage =
        self->damagePercent * context.damageMultiplier * static_cast<float>(caster->FinalStats().attack);
    // With a spread of 30 the shots go at 0, -30 and 30 degrees.
    for (float angle : {0.0f, -self->spreadAngle, self->spreadAngle}) {
      engine::GameObject* shot = FireStraight(caster, self->arrowPrefab, angle);
      // A shot that could not be made does not cancel the others.
      if (!shot) continue;
      if (auto* arrow = shot->GetComponent<MultiShotObject>())
        arrow->Initialize(shot->transform().forward(), self->arrowSpeed, caster, damage, context.isCriticalHit,
                          self->lstHitVfxTimelines);
    }
  }(this, &cast));
}

}  // namespace OrvaneTeam
