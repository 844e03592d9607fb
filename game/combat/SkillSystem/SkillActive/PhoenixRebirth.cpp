/*
 * Handles each target in turn: places a flame, adds rage, then heals by the target's own spell
 * damage.
 */
#include "combat/SkillSystem/SkillActive/PhoenixRebirth.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/Actor/Rage.h"
#include "engine/core/GameObject.h"

namespace OrvaneTeam {

void PhoenixRebirth::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const {
  for (ActorController* target : targetActors) {
    // A missing flame skips only the visuals; rage and heal still follow.
    if (engine::GameObject* flame = cast.CreateVfxOnTarget(phoenixRebirthPrefab, effectDuration, {}, nullptr)) {
      flame->transform().SetPosition(target->transform().position());
      flame->transform().SetRotation(engine::Quaternion::identity());
    }
    // Actors without rage are still healed.
    if (Rage* rage = target->GetRage()) rage->IncreaseRage(rageBonus);
    // Scales with the receiver's stat, not the caster's: 0.5 with 80 spell damage heals 40.
    cast.AddHeal(target, static_cast<float>(Up(healPerSpellDamage * static_cast<float>(target->FinalStats().spellDamage))));
  }
}

}  // namespace OrvaneTeam
