/*
 * Deals direct damage, runs the strike step and then opens a healing region for allies around the
 * caster. Strike callbacks add the impact effect, while region entry and exit start and stop the
 * heals.
 */
#include "combat/SkillSystem/SkillActive/HolyStrike.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

void HolyStrike::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const {
  cast.DealDamage();
  StrikeStep(cast, targetActors, slashObject);
  // The strike needs no check here, but the region takes its position and ally tag from the
  // caster.
  if (ActorController* caster = cast.caster())
    OpenRegion(cast, regenVfxPrefab, effectDuration, nullptr, caster->transform().position(), regenRegionRadius,
               AllyTagOf(caster), static_cast<float>(timeRate));
}

void HolyStrike::OnTriggerTarget(AbilityRuntime& /*cast*/, ActorController* actor) const { HitVfxAtImpact(actor); }

void HolyStrike::OnEnterEffectRegion(AbilityRuntime& cast, ActorController* actor, float /*timePassed*/) const {
  engine::Debug::Log("Enter effect region : Holy Strike");
  // The heal is a share of the ally's own maximum health: 0.1 * 1500 gives 150.
  StartHealOverTime(cast, actor, regenPercentage * static_cast<float>(actor->FinalStats().maxHp));
}

// Each beat inside starts one more heal; any ally leaving (and the region's end) stops them all.
void HolyStrike::OnExitEffectRegion(AbilityRuntime& cast, ActorController* /*actor*/) const { cast.StopTrackedRoutines(); }

}  // namespace OrvaneTeam
