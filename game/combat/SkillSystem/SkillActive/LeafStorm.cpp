/*
 * Deals the cast's damage, then opens a storm region that follows the enemy nearest to the caster.
 * The region reports actors back through the enter and exit callbacks, which slow them and lift
 * the slow again.
 */
#include "combat/SkillSystem/SkillActive/LeafStorm.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "engine/core/GameObject.h"

namespace OrvaneTeam {

void LeafStorm::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  // Comes before every check, so the damage does not depend on a storm being opened.
  cast.DealDamage();
  ActorController* caster = cast.caster();
  if (!caster || leafStormVfx.empty()) return;
  TargetDetector* detector = cast.Detector();
  if (!detector) return;
  engine::Transform* nearest = detector->GetNearestTarget(caster->transform(), false);
  ActorController* enemy = nearest ? nearest->gameObject().GetComponent<ActorController>() : nullptr;
  if (!enemy) {
    caster->FindEnemyInBoard();
    return;
  }
  OpenRegion(cast, leafStormVfx, effectDuration, &enemy->transform(), {}, radius, EnemyTagOf(caster), 1.0f);
}

void LeafStorm::OnEnterEffectRegion(AbilityRuntime& cast, ActorController* actor, float /*timePassed*/) const {
  // The region reports an actor again while it stays inside; EnterOnce lets only the first report
  // slow and hit.
  if (!EnterOnce(cast, actor)) return;
  RegionSlow(cast, actor, slowMaxMovePercent, effectDuration);
  HitListOn(cast, actor);
}

void LeafStorm::OnExitEffectRegion(AbilityRuntime& cast, ActorController* actor) const {
  // Undoes what entering applied.
  LiftRegionSlow(cast, actor);
  LeaveOnce(cast, actor);
}

}  // namespace OrvaneTeam
