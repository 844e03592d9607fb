/*
 * Starts two things in the same call: a tracked routine that shows the charge effect on the caster
 * after `chargeDelayTime`, and the strike on the targets, which does not wait for that routine. A
 * trigger callback then starts the late hit.
 */
#include "combat/SkillSystem/SkillActive/BoneBreakSpell.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/Actor/ChargingSkillControll.h"
#include "combat/Actor/FixedWait.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace OrvaneTeam {

void BoneBreakSpell::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const {
  if (ActorController* caster = cast.caster()) {
    // The lambda captures nothing: parameters are copied into the coroutine frame, while captures
    // would die with the temporary lambda.
    cast.StartTrackedRoutine([](engine::Ref<ActorController> user, std::string charge, float delay,
                                float life) -> engine::Routine {
      co_await WaitFixedSeconds(delay);
      ActorController* self = user.get();
      // An empty or unknown template name skips only the charge effect, not the strike.
      if (!self || charge.empty() || !engine::Templates::Has(charge)) co_return;
      if (auto* charging = self->gameObject().GetComponent<ChargingSkillControll>())
        charging->SetVFXCharge(engine::Templates::Get(charge), life);
    }(engine::Ref<ActorController>(caster), chargingPrefab, chargeDelayTime, chargeTimer));
  }
  StrikeStep(cast, targetActors, boneBreakPrefab);
}

void BoneBreakSpell::OnTriggerTarget(AbilityRuntime& cast, ActorController* actor) const {
  StartLateHit(cast, actor, delayTrigger, damagePercent, boneBreakEffect);
}

}  // namespace OrvaneTeam
