/*
 * Leaves the whole effect to the caster, passing on only the duration; a cast without a caster
 * does nothing.
 */
#include "combat/SkillSystem/SkillRage/ReturnAttack.h"

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"

namespace OrvaneTeam {

void ReturnAttack::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  if (ActorController* caster = cast.caster()) caster->ActivateReturnAtkAbility(abilityDuration);
}

}  // namespace OrvaneTeam
