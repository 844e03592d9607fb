/*
 * Fills in a cast's user, target and damage multiplier, leaving the other parameters at their
 * defaults.
 */
#include "combat/SkillSystem/AbilityContext.h"

#include "combat/Actor/ActorController.h"

namespace OrvaneTeam {

AbilityContext::AbilityContext(ActorController* user, engine::Transform* target, float multiplier)
    : userActorController(user), targetTransform(target), damageMultiplier(multiplier) {}

}  // namespace OrvaneTeam
