/*
 * Puts the holder into its stun state when applied and sends it looking for an enemy when removed.
 */
#include "combat/EffectStatus/Effect/StunStatusEffect.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/Health.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

void StunStatusEffect::ApplyEffect(engine::GameObject* target, int /*stacks*/, StatusEffectState& state) const {
  ActorController* actor = HolderOf(target);
  if (actor == nullptr) return;
  engine::Debug::Log(EffectName + " applied. " + target->name() + " is stunned.");
  actor->OnStunState();
  // Set even when entering the stun state has cleared the handler's list: the handler then finds
  // the entry gone and uses this mark to end the stun.
  state.applied = true;
}

void StunStatusEffect::RemoveEffect(engine::GameObject* target, StatusEffectState& /*state*/) const {
  ActorController* actor = HolderOf(target);
  if (actor == nullptr) return;
  engine::Debug::Log(EffectName + " removed. " + target->name() + " is no longer stunned.");
  actor->FindEnemyInBoard();
}

}  // namespace OrvaneTeam
