/*
 * Picks the ally with the lowest health through the caster's own detector, plays the buff effect
 * on it and adds the status with a count of 3. Without a caster, a detector or an ally that has an
 * ActorController, the cast ends with no effect.
 */
#include "combat/SkillSystem/SkillActive/GuardianBlessSpell.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "engine/core/GameObject.h"

namespace OrvaneTeam {

void GuardianBlessSpell::OnAnimTimeTrigger(AbilityRuntime& cast,
                                           const std::vector<ActorController*>& /*targetActors*/) const {
  ActorController* caster = cast.caster();
  TargetDetector* detector = caster ? caster->targetDetector.get() : nullptr;
  if (!detector) return;
  engine::Transform* weakest = detector->GetLowestHpTarget(true, caster->transform());
  ActorController* ally = weakest ? weakest->gameObject().GetComponent<ActorController>() : nullptr;
  if (!ally) return;
  cast.CreateVfxOnTarget(buffVFX, duration, engine::Vector3::zero(), &ally->transform());
  AddStatus(ally, baseStatusEffect, 3);
}

}  // namespace OrvaneTeam
