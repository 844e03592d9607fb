/*
 * Opens a healing region where each target stands and plays a hit effect there shortly after. The
 * region reports allies back through OnEnterEffectRegion, which starts the heal over time. Targets
 * travel through the wait as engine::Ref, so one that has gone is noticed before it is used.
 */
#include "combat/SkillSystem/SkillActive/HealingRain.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/Actor/FixedWait.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/HitEffectExt.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

void HealingRain::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const {
  for (ActorController* target : targetActors) {
    cast.StartTrackedRoutine([](const HealingRain* self, AbilityRuntime* run,
                                engine::Ref<ActorController> spot) -> engine::Routine {
      ActorController* at = spot.get();
      if (!at) co_return;
      // The region gets a position and no transform, so it is placed where the target stood at
      // this moment.
      self->OpenRegion(*run, self->rainVfx, self->effectDuration, nullptr, at->transform().position(), self->healRadius,
                       AllyTagOf(run->caster()), 1.0f);
      co_await WaitFixedSeconds(0.1f);
      if (ActorController* still = spot.get()) self->HitVfxAtSelf(still);
    }(this, &cast, engine::Ref<ActorController>(target)));
  }
}

void HealingRain::OnEnterEffectRegion(AbilityRuntime& cast, ActorController* actor, float /*timePassed*/) const {
  engine::Debug::Log("Enter effect region : Healing Rain");
  // The amount scales with the healed ally's spell damage, not the caster's: 0.15 * 200 gives 30.
  StartHealOverTime(cast, actor, healHpPerSpellDamage * static_cast<float>(actor->FinalStats().spellDamage));
}

// Each beat inside starts one more heal, and the heals outlive the region: leaving changes nothing.
void HealingRain::OnExitEffectRegion(AbilityRuntime& /*cast*/, ActorController* /*actor*/) const {}

}  // namespace OrvaneTeam
