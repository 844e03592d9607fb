/*
 * Adds no step of its own when the cast triggers.
 */
#include "combat/SkillSystem/SkillRage/NormalRage.h"

namespace OrvaneTeam {

void NormalRage::OnAnimTimeTrigger(AbilityRuntime& /*cast*/, const std::vector<ActorController*>& /*targetActors*/) const {}

}  // namespace OrvaneTeam
