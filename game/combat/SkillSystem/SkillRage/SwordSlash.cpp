/*
 * Deals the slash damage at once, in the same call that shows the effect. The effect is placed at
 * the caster, not the target, and a missing template skips only the visual part.
 */
#include "combat/SkillSystem/SkillRage/SwordSlash.h"

#include <fmt/format.h>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

void SwordSlash::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  ActorController* caster = cast.caster();
  if (!caster) return;
  ActorController* target = cast.ContextTargetOr(
      [](TargetDetector& detector, engine::Transform& self) { return detector.GetNearestTarget(self, false); });
  if (!target) {
    engine::Debug::Log("No enemies found for Sword Slash!");
    return;
  }
  if (engine::Templates::Has(swordSlashPrefab)) {
    // Multiplied on the right, the half turn is about the caster's own Y axis, so the effect faces
    // backwards relative to the caster.
    const engine::Quaternion turned = caster->transform().rotation() * engine::Quaternion::Euler(0.0f, 180.0f, 0.0f);
    if (engine::GameObject* slash =
            engine::Instantiate(engine::Templates::Get(swordSlashPrefab), caster->transform().position(), turned))
      engine::Object::Destroy(slash, 2.0f);
  }
  const float amount = cast.context().damageMultiplier * static_cast<float>(caster->FinalStats().attack);
  // The conversion drops the fraction: a multiplier of 1.5 and an attack of 25 give 37.5, so 37 is
  // passed on while the log shows 37.5.
  target->TakeDamage(static_cast<int>(amount), DamageTypes::MAGIC, caster);
  engine::Debug::Log(fmt::format("Sword Slash dealt {} damage to {}", amount, target->gameObject().name()));
}

}  // namespace OrvaneTeam
