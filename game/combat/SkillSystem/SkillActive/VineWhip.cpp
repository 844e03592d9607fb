/*
 * Passes the animation's targets to StrikeStep with slashObject, and a triggered actor to
 * SlashAndSlow with the damage and slow settings.
 */
#include "combat/SkillSystem/SkillActive/VineWhip.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"

namespace OrvaneTeam {

void VineWhip::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const {
  StrikeStep(cast, targetActors, slashObject);
}

void VineWhip::OnTriggerTarget(AbilityRuntime& cast, ActorController* actor) const {
  SlashAndSlow(cast, actor, damagePercent, slowPercent);
}

}  // namespace OrvaneTeam
