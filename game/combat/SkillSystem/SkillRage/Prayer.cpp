/*
 * Heals a single ally by the caster's attack, with a short effect at its position. The context's
 * target comes first, and the detector is asked for the weakest teammate only as the fallback. The
 * effect is optional: without its template the heal still goes through.
 */
#include "combat/SkillSystem/SkillRage/Prayer.h"

#include <fmt/format.h>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/Health.h"
#include "combat/Actor/TemplateKeys.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

void Prayer::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  ActorController* caster = cast.caster();
  if (!caster) return;
  ActorController* target = cast.ContextTargetOr(
      [](TargetDetector& detector, engine::Transform& self) { return detector.GetLowestHpTarget(true, self); });
  if (!target) {
    engine::Debug::Log("No teammates found to heal with Prayer!");
    return;
  }
  // This effect is instantiated, not taken from the pool, so it is destroyed after 2 s instead of
  // recycled.
  if (engine::GameObject* prototype = TemplateKeys::Find(vfxHealPrefab))
    if (engine::GameObject* vfx = engine::Instantiate(prototype, target->transform().position(), engine::Quaternion::identity()))
      engine::Object::Destroy(vfx, 2.0f);
  const int amount = caster->FinalStats().attack;
  if (Health* health = target->GetHealth()) health->TakeHeal(amount, false);
  engine::Debug::Log(fmt::format("Prayer healed {} HP for {}", amount, target->gameObject().name()));
}

}  // namespace OrvaneTeam
