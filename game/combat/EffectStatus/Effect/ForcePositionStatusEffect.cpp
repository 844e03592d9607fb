/*
 * Calls MoveForwardPos on the holder when applied and FindEnemyInBoard when removed, and stores
 * nothing else but the applied mark.
 */
#include "combat/EffectStatus/Effect/ForcePositionStatusEffect.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/Health.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

void ForcePositionStatusEffect::ApplyEffect(engine::GameObject* target, int /*stacks*/, StatusEffectState& state) const {
  ActorController* actor = HolderOf(target);
  if (actor == nullptr) return;
  engine::Debug::Log(EffectName + " applied to " + target->name() + ".");
  actor->MoveForwardPos();
  engine::Debug::Log(EffectName + " moved forward.");
  // Not read by RemoveEffect here, but the handler needs it to undo an application whose entry was
  // cleared while the move was being started.
  state.applied = true;
}

void ForcePositionStatusEffect::RemoveEffect(engine::GameObject* target, StatusEffectState& /*state*/) const {
  ActorController* actor = HolderOf(target);
  if (actor == nullptr) return;
  engine::Debug::Log(EffectName + " removed. " + target->name() + " is no force Pos.");
  actor->FindEnemyInBoard();
}

}  // namespace OrvaneTeam
