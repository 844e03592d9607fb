/*
 * Bleeds the holder on each tick in proportion to its own spell damage, with nothing to do on
 * application or removal.
 */
#include "combat/EffectStatus/Effect/DeadlyPokeEffect.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/Health.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

void DeadlyPokeEffect::ApplyEffect(engine::GameObject* /*target*/, int /*stacks*/, StatusEffectState& /*state*/) const {}

void DeadlyPokeEffect::TickEffect(engine::GameObject* target, int /*stacks*/, StatusEffectState& /*state*/) const {
  ActorController* actor = HolderOf(target);
  if (actor == nullptr) return;
  // Read anew on each tick and not scaled by stacks: 0.2 of 42 spell damage is 8.4 and deals 9.
  const int bleed = static_cast<int>(std::ceil(bleedPercentage * static_cast<float>(actor->FinalStats().spellDamage)));
  actor->TakeDamage(bleed, DamageTypes::PHYSICAL, nullptr, false, false);
}

}  // namespace OrvaneTeam
