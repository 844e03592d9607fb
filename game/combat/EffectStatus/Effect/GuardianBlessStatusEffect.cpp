/*
 * Replaces the holder's damage-taken share for as long as the effect lasts and heals the holder on
 * each tick. ApplyEffect saves the old shares in the entry's state and RemoveEffect writes them
 * back from it, so both have to work on the same entry's state.
 */
#include "combat/EffectStatus/Effect/GuardianBlessStatusEffect.h"

#include <cmath>

#include <fmt/format.h>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/Health.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

void GuardianBlessStatusEffect::ApplyEffect(engine::GameObject* target, int stacks, StatusEffectState& state) const {
  ActorController* actor = HolderOf(target);
  if (actor == nullptr) return;
  engine::Debug::Log(fmt::format("{0} applied to {1} with {2} stacks.", EffectName, target->name(), stacks));
  // What the blessing replaces comes back at its end (a reduction of the actor's own is not lost to 1).
  state.previousDamageTaken = actor->FinalStats().damageTakenPercentage;
  // The two copies are saved apart because they can differ: 0.8 live and 1.0 in the game copy both
  // become 0.3, then return to 0.8 and 1.0.
  state.previousGameDamageTaken = actor->GameStats().damageTakenPercentage;
  actor->FinalStats().damageTakenPercentage = damageReductionPercent;
  actor->GameStats().damageTakenPercentage = damageReductionPercent;
  state.applied = true;
}

void GuardianBlessStatusEffect::TickEffect(engine::GameObject* target, int /*stacks*/,
                                           StatusEffectState& /*state*/) const {
  ActorController* actor = HolderOf(target);
  if (actor == nullptr) return;
  // healingPercentage is a plain factor, not hundredths: the default 5.0 with 40 spell damage
  // heals 200.
  const int heal =
      static_cast<int>(std::ceil(healingPercentage * static_cast<float>(actor->FinalStats().spellDamage)));
  engine::Debug::Log(fmt::format("[Guardian Bless] take heal : {0}", heal));
  if (Health* health = actor->GetHealth()) health->TakeHeal(heal, true);
}

void GuardianBlessStatusEffect::RemoveEffect(engine::GameObject* target, StatusEffectState& state) const {
  ActorController* actor = HolderOf(target);
  // Without the applied check, a state that never saved the shares would overwrite the actor's
  // with its own initial values.
  if (actor == nullptr || !state.applied) return;
  actor->FinalStats().damageTakenPercentage = state.previousDamageTaken;
  actor->GameStats().damageTakenPercentage = state.previousGameDamageTaken;
  state.applied = false;
  engine::Debug::Log(EffectName + " removed from " + target->name() + ".");
}

}  // namespace OrvaneTeam
