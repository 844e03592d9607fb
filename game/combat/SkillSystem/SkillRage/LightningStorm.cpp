/*
 * Picks the storm's victims when the cast triggers, then leaves the delay, damage and stun to the
 * LightningStormController on a freshly instantiated template. The victims are every enemy the
 * detector lists, or the nearest one when isAOE is off.
 */
#include "combat/SkillSystem/SkillRage/LightningStorm.h"

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/SkillSystem/SkillRage/LightningStormController.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace OrvaneTeam {

void LightningStorm::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  ActorController* caster = cast.caster();
  TargetDetector* detector = cast.Detector();
  if (!caster || !detector) return;
  std::vector<ActorController*> hit;
  // An area storm stays at the world origin; only the single-target one is placed on its victim.
  engine::Vector3 place = engine::Vector3::zero();
  if (isAOE) {
    for (engine::Transform* t : detector->GetAllTargets(caster->transform(), false))
      if (auto* actor = t->gameObject().GetComponent<ActorController>()) hit.push_back(actor);
  } else {
    engine::Transform* nearest = detector->GetNearestTarget(caster->transform(), false);
    auto* actor = nearest ? nearest->gameObject().GetComponent<ActorController>() : nullptr;
    if (!actor) return;
    hit.push_back(actor);
    place = nearest->position();
  }
  // Recorded before the template check, so the cast knows its targets even when no storm object
  // can be made.
  cast.targets.assign(hit.begin(), hit.end());
  if (!engine::Templates::Has(VFX)) return;
  engine::GameObject* storm = engine::Instantiate(engine::Templates::Get(VFX), place, engine::Quaternion::identity());
  if (!storm) return;
  if (auto* controller = storm->GetComponent<LightningStormController>())
    controller->Initialize(vfxDuration, hit, damage, stunDuration, isAOE, caster);
}

}  // namespace OrvaneTeam
