/*
 * Sends `deadlyPokeImpact` at the targets through StrikeStep, then shows the hit effect and adds
 * one `deadlyPokeEffect` status for an actor reported back.
 */
#include "combat/SkillSystem/SkillActive/DeadlyPoke.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"

namespace OrvaneTeam {

void DeadlyPoke::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const {
  StrikeStep(cast, targetActors, deadlyPokeImpact);
}

void DeadlyPoke::OnTriggerTarget(AbilityRuntime& /*cast*/, ActorController* actor) const {
  if (!actor) return;
  HitVfxAtImpact(actor);
  AddStatus(actor, deadlyPokeEffect, 1);
}

}  // namespace OrvaneTeam
