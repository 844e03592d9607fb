/*
 * Shows a charge effect on the caster and runs the strike step over the targets. The late hit with
 * its stun is started per actor in OnTriggerTarget.
 */
#include "combat/SkillSystem/SkillActive/HeavySmash.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/Actor/ChargingSkillControll.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace OrvaneTeam {

void HeavySmash::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const {
  // The charge is optional: an empty or unregistered prefab, or a caster without the component,
  // skips it and the strike still goes ahead.
  if (ActorController* caster = cast.caster())
    if (!chargingPrefab.empty() && engine::Templates::Has(chargingPrefab))
      if (auto* charging = caster->gameObject().GetComponent<ChargingSkillControll>())
        charging->SetVFXCharge(engine::Templates::Get(chargingPrefab), chargeTimer);
  StrikeStep(cast, targetActors, heavySmashPrefab);
}

void HeavySmash::OnTriggerTarget(AbilityRuntime& cast, ActorController* actor) const {
  StartLateHit(cast, actor, delayTrigger, damagePercent, stunStatus);
}

}  // namespace OrvaneTeam
