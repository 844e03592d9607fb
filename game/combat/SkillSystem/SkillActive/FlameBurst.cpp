/*
 * Deals the skill's direct damage, then places a flame and casts a cone for each target and starts
 * a magic burn on the actors gathered. The gathered list lives in the caster's state, not in the
 * shared const skill.
 */
#include "combat/SkillSystem/SkillActive/FlameBurst.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace OrvaneTeam {

void FlameBurst::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const {
  cast.DealDamage();
  ActorController* caster = cast.caster();
  if (!caster) return;
  auto& found = StateOf<State>(cast)._actors;
  const std::string enemyTag = EnemyTagOf(caster);
  for (ActorController* target : targetActors) {
    if (engine::GameObject* flame = cast.CreateVfxOnTarget(flameBurstPrefab, effectDuration, {}, nullptr)) {
      flame->transform().SetPosition(target->transform().position());
      flame->transform().SetRotation(engine::Quaternion::identity());
    }
    cast.RaycastCone(target, radius, angle, found, engine::Physics::AllLayers, enemyTag);
    // With spellDamagePercent 0.25 and 200 spell damage the burn amount is 50.
    const int burn =
        HeroSkill::Down((spellDamagePercent * static_cast<float>(caster->FinalStats().spellDamage)));
    for (ActorController* actor : found) cast.StartDealDamage(actor, burn, DamageTypes::MAGIC, effectDuration, 1.0f);
  }
  // The list holds raw pointers and outlives this call, so it is emptied before the next cast can
  // meet old entries.
  found.clear();
}

}  // namespace OrvaneTeam
