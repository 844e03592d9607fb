/*
 * Strikes its targets through a routine tracked by the cast, then starts stacked ticks for a
 * triggered actor.
 */
#include "combat/SkillSystem/SkillActive/ThornStrike.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/Actor/FixedWait.h"

namespace OrvaneTeam {

void ThornStrike::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const {
  // Actors may vanish during the delay, so Refs are kept and those gone by the impact are left
  // out.
  std::vector<engine::Ref<ActorController>> targets(targetActors.begin(), targetActors.end());
  // Parameters are copied into the coroutine frame, whereas captures would die with the temporary
  // lambda.
  cast.StartTrackedRoutine([](const ThornStrike* self, AbilityRuntime* run,
                              std::vector<engine::Ref<ActorController>> struck) -> engine::Routine {
    if (self->impactDelay > 0.0f) co_await WaitFixedSeconds(self->impactDelay);
    std::vector<ActorController*> live;
    for (const auto& ref : struck)
      if (ActorController* actor = ref.get()) live.push_back(actor);
    self->StrikeStep(*run, live, self->thornStrikeImpact);
  }(this, &cast, std::move(targets)));
}

void ThornStrike::OnTriggerTarget(AbilityRuntime& cast, ActorController* actor) const {
  StartStackedTicks(cast, actor, damagePercent, damageStacks, timeEffect, false);
}

}  // namespace OrvaneTeam
