/*
 * Spawns the aura at the caster's position and hands over to its AuraController, which runs it
 * from then on. Without a caster or detector the cast ends silently; a missing template is logged
 * as an error.
 */
#include "combat/SkillSystem/SkillRage/Aura.h"

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/SkillSystem/SkillRage/AuraController.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

void Aura::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  ActorController* caster = cast.caster();
  TargetDetector* detector = cast.Detector();
  if (!caster || !detector) return;
  if (!engine::Templates::Has(auraPrefab)) {
    engine::Debug::LogError("Missing aura template " + auraPrefab);
    return;
  }
  engine::GameObject* aura =
      engine::Instantiate(engine::Templates::Get(auraPrefab), caster->transform().position(), engine::Quaternion::identity());
  if (!aura) return;
  // The caster goes in twice: its transform is followed and measured from, and the actor is passed
  // along as the source of the damage.
  if (auto* controller = aura->GetComponent<AuraController>())
    controller->Initialize(damage, damageInterval, range, VFX, lifeSpan, spinSpeed, detector, &caster->transform(), caster);
}

}  // namespace OrvaneTeam
