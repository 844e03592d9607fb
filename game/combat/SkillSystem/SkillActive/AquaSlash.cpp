/*
 * Sends `slashObject` at the targets through StrikeStep, then answers a trigger callback with
 * SlashAndSlow, which takes the damage and slow fractions.
 */
#include "combat/SkillSystem/SkillActive/AquaSlash.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"

namespace OrvaneTeam {

void AquaSlash::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const {
  StrikeStep(cast, targetActors, slashObject);
}

void AquaSlash::OnTriggerTarget(AbilityRuntime& cast, ActorController* actor) const {
  SlashAndSlow(cast, actor, damagePercent, slowEffectPercent);
}

}  // namespace OrvaneTeam
