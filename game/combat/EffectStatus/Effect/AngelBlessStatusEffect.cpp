/*
 * Switches the invulnerable flag on the holder's Health on when applied and off when removed.
 */
#include "combat/EffectStatus/Effect/AngelBlessStatusEffect.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/Health.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

void AngelBlessStatusEffect::ApplyEffect(engine::GameObject* target, int /*stacks*/, StatusEffectState& state) const {
  ActorController* actor = HolderOf(target);
  if (actor == nullptr) return;
  if (Health* health = actor->GetHealth()) health->isInvulnerable = true;
  // StatusEffectHandler reads this mark when the entry was cleared during its own application, and
  // then calls RemoveEffect at once.
  state.applied = true;
}

void AngelBlessStatusEffect::RemoveEffect(engine::GameObject* target, StatusEffectState& /*state*/) const {
  if (ActorController* actor = HolderOf(target))
    if (Health* health = actor->GetHealth()) health->isInvulnerable = false;
}

}  // namespace OrvaneTeam
