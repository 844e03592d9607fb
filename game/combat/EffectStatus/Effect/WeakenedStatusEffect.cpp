/*
 * Lowers the holder's defence once on application and adds the stored amounts back on removal.
 * Amounts are kept rather than the old defence, so changes made by others in the meantime survive.
 */
#include "combat/EffectStatus/Effect/WeakenedStatusEffect.h"

#include <cmath>

#include <fmt/format.h>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/Health.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

void WeakenedStatusEffect::ApplyEffect(engine::GameObject* target, int stacks, StatusEffectState& state) const {
  ActorController* actor = HolderOf(target);
  if (actor == nullptr) return;
  engine::Debug::Log(fmt::format("{0} applied to {1} with {2} stacks.", EffectName, target->name(), stacks));
  // The same amount comes off each copy and goes back to it: the game copy never takes the live (buffed)
  // defence as its own.
  const int taken = static_cast<int>(std::ceil(defWeakPercentage * static_cast<float>(actor->FinalStats().defense)));
  // With 0.5, a live defence of 25 and a game defence of 20, 13 is taken from each, leaving 12 and
  // 7. Stacks do not scale it.
  actor->FinalStats().defense -= taken;
  actor->GameStats().defense -= taken;
  state.weakDefValue = taken;
  state.weakGameDefValue = taken;
  state.applied = true;
  // Comes after both copies are changed, so that whatever it calls sees the new defence.
  actor->InvokeAtkDefChange();
}

void WeakenedStatusEffect::RemoveEffect(engine::GameObject* target, StatusEffectState& state) const {
  ActorController* actor = HolderOf(target);
  // The cleared mark makes a second removal with the same state add nothing.
  if (actor == nullptr || !state.applied) return;
  actor->FinalStats().defense += state.weakDefValue;
  actor->GameStats().defense += state.weakGameDefValue;
  state.applied = false;
  engine::Debug::Log(EffectName + " removed from " + target->name() + ".");
  actor->InvokeAtkDefChange();
}

}  // namespace OrvaneTeam
