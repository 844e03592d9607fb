/*
 * Works in two stages: the animation trigger starts a strike on the targets, and each target
 * reported back gets the delayed hit with its stun status.
 */
#include "combat/SkillSystem/SkillActive/ShieldBash.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"

namespace OrvaneTeam {

void ShieldBash::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const {
  StrikeStep(cast, targetActors, shieldBashPrefab);
}

void ShieldBash::OnTriggerTarget(AbilityRuntime& cast, ActorController* actor) const {
  StartLateHit(cast, actor, delayTrigger, damagePercent, stunStatus);
}

}  // namespace OrvaneTeam
