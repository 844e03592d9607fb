/*
 * Hands the animation's targets to StrikeStep and, for a triggered actor, passes the skill's
 * damage, stack and time settings to StartStackedTicks.
 */
#include "combat/SkillSystem/SkillActive/StormThrust.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"

namespace OrvaneTeam {

void StormThrust::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const {
  StrikeStep(cast, targetActors, stormThrustImpact);
}

void StormThrust::OnTriggerTarget(AbilityRuntime& cast, ActorController* actor) const {
  StartStackedTicks(cast, actor, damagePercent, damageStacks, timeEffect, true);
}

}  // namespace OrvaneTeam
