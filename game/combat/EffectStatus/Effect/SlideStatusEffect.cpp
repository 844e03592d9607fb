/*
 * Calls MoveForwardPos on the holder when applied and FindEnemyInBoard when removed, and converts
 * the slide direction between a vector and the number list used in JSON.
 */
#include "combat/EffectStatus/Effect/SlideStatusEffect.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/Health.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/VfxEffectData.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

void SlideStatusEffect::ApplyEffect(engine::GameObject* target, int /*stacks*/, StatusEffectState& state) const {
  ActorController* actor = HolderOf(target);
  if (actor == nullptr) return;
  engine::Debug::Log(EffectName + " applied to " + target->name() + ".");
  actor->MoveForwardPos();
  engine::Debug::Log(EffectName + " moved back.");
  // Lets the handler undo the slide if its entry vanished from the list during this call.
  state.applied = true;
}

void SlideStatusEffect::RemoveEffect(engine::GameObject* target, StatusEffectState& /*state*/) const {
  ActorController* actor = HolderOf(target);
  if (actor == nullptr) return;
  engine::Debug::Log(EffectName + " removed. " + target->name() + " is no slide.");
  actor->FindEnemyInBoard();
}

// Setter of the SlideDirection JSON property; its counterpart SlideDirectionList writes the
// numbers in the order x, y, z.
void SlideStatusEffect::SetSlideDirectionList(const std::vector<float>& v) { SlideDirection = Vector3FromList(v); }

}  // namespace OrvaneTeam
