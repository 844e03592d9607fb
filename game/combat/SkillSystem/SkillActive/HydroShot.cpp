/*
 * Fires a homing bolt at each target after a delay; a bolt's arrival comes back through
 * OnTriggerTarget, which deals a direct hit and starts a routine of repeated soak hits. Both kinds
 * of hit use one damage formula.
 */
#include "combat/SkillSystem/SkillActive/HydroShot.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include <fmt/format.h>

#include "combat/Actor/FixedWait.h"
#include "combat/SkillSystem/HeroSkillTrigger.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

void HydroShot::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const {
  // The raw pointers are turned into refs because targets may vanish during the delay; those that
  // have are passed over when the bolts are made.
  std::vector<engine::Ref<ActorController>> targets(targetActors.begin(), targetActors.end());
  cast.StartTrackedRoutine([](const HydroShot* self, AbilityRuntime* run,
                              std::vector<engine::Ref<ActorController>> aimed) -> engine::Routine {
    co_await WaitFixedSeconds(self->delayShootBigArrow);
    for (const auto& ref : aimed)
      if (ActorController* target = ref.get())
        run->CreateBulletSkill(target, self->arrowPrefab, self->Trigger(*run), self->arrowSpeed);
  }(this, &cast, std::move(targets)));
}

void HydroShot::OnTriggerTarget(AbilityRuntime& cast, ActorController* actor) const {
  ActorController* caster = cast.caster();
  if (!actor || !caster) return;
  // Worked out anew for each hit, so a change in the caster's physicDamage alters later soaks. 0.5
  // * 120 gives 60, and a missing caster gives 0.
  auto damage = [](const HydroShot* self, AbilityRuntime* run) {
    ActorController* user = run->caster();
    return user ? HeroSkill::Up((self->damagePercent * static_cast<float>(user->FinalStats().physicDamage)))
                : 0;
  };
  HitVfxAtImpact(actor);
  cast.DealDamage(actor, damage(this, &cast), damageType);
  // At a rate of 0 or below the remaining time would never shrink and the loop would not end. The
  // direct hit has already landed by then.
  if (damageTimeRate <= 0.0f) {
    engine::Debug::LogWarning("HydroShot: soak refused, its rate must be above 0");
    return;
  }
  cast.StartTrackedRoutine([](const HydroShot* self, AbilityRuntime* run, engine::Ref<ActorController> victim,
                              decltype(damage) amount) -> engine::Routine {
    engine::Debug::Log(fmt::format("delayTime {}s", self->damageTimeRate));
    engine::Debug::Log(fmt::format("duration {}s", self->effectDuration));
    float remaining = self->effectDuration;
    // The wait comes first, so the first soak lands one interval after the direct hit. A duration
    // of 1.2 with a rate of 0.5 leaves 0.7, 0.2 and -0.3, which makes three hits, the last one
    // past the duration.
    while (remaining > 0.0f) {
      co_await WaitFixedSeconds(self->damageTimeRate);
      engine::Debug::Log("Take deal damage");
      remaining -= self->damageTimeRate;
      ActorController* target = victim.get();
      if (!target) co_return;
      self->HitVfxAtImpact(target);
      FullHit(target, amount(self, run), self->damageType);
    }
  }(this, &cast, engine::Ref<ActorController>(actor), damage));
}

}  // namespace OrvaneTeam
