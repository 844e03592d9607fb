/*
 * Damages the holder on each tick by the stack count passed in; applying only writes a log line
 * and takes nothing, so there is nothing to undo on removal.
 */
#include "combat/EffectStatus/Effect/DPSStatusEffect.h"

#include <fmt/format.h>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/Health.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

void DPSStatusEffect::ApplyEffect(engine::GameObject* target, int stacks, StatusEffectState& /*state*/) const {
  if (HolderOf(target) == nullptr) return;
  engine::Debug::Log(fmt::format("{0} applied to {1} with {2} stacks.", EffectName, target->name(), stacks));
}

void DPSStatusEffect::TickEffect(engine::GameObject* target, int stacks, StatusEffectState& /*state*/) const {
  // The cut to a whole number comes after the multiplication: 2.5 at 3 stacks deals 7, not 6.
  if (ActorController* actor = HolderOf(target))
    actor->TakeDamage(static_cast<int>(DamagePerSecond * static_cast<float>(stacks)), DamageTypes::MAGIC, nullptr,
                      false, false);
}

}  // namespace OrvaneTeam
