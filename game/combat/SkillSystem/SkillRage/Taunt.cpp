/*
 * Gathers the living enemies in range into cast.targets, turns each on the caster, and hangs
 * pooled effects on both sides. The effects are tracked in cast.listVfx, which is what ClearFX
 * later empties back into the pool.
 */
#include "combat/SkillSystem/SkillRage/Taunt.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/ActorDetection.h"
#include "combat/Actor/FixedWait.h"
#include "combat/Animation/ActorAnimator.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "foundation/Pool/ObjectPoolExt.h"

namespace OrvaneTeam {

namespace {

// A key that yields no pooled object only loses the effect; the taunt itself goes on.
void Attach(AbilityRuntime& cast, const std::string& key, engine::Transform& parent) {
  engine::GameObject* effect = AbilityRuntime::TakeFromPool(key);
  if (!effect) return;
  effect->transform().SetParent(&parent, false);
  effect->transform().SetLocalPosition(engine::Vector3::zero());
  cast.listVfx.emplace_back(effect);
}

}  // namespace

void Taunt::ClearFX(AbilityRuntime& cast) {
  for (const auto& ref : cast.listVfx) {
    if (engine::GameObject* effect = ref.get()) {
      // Detached first, so the recycled effect no longer hangs under the actor it was shown on.
      effect->transform().SetParent(nullptr, true);
      ObjectPoolExt::Recycle(effect);
    }
  }
  cast.listVfx.clear();
}

void Taunt::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  ActorController* caster = cast.caster();
  if (!caster) return;
  if (ActorAnimator* animator = caster->Animator.get()) animator->PlayAnimation(activateAnim, 1.0f);
  // Effects left from an earlier run of this cast go back before the list is filled again.
  ClearFX(cast);
  cast.targets.clear();
  if (ActorDetection* detection = caster->ActorDetect())
    for (ActorController* enemy : detection->GetListActorInRange(distanceTaunt, false))
      if (enemy && enemy->CurrentHealth() > 0) cast.targets.emplace_back(enemy);
  Attach(cast, tauntVFXReference, caster->transform());
  for (const auto& ref : cast.targets) {
    ActorController* target = ref.get();
    if (!target) continue;
    Attach(cast, tauntTargetVFXReference, target->transform());
    target->ModifyAtkTaunt(caster, abilityDuration);
  }
  // The effects last the duration's whole seconds, in fight time like the taunt itself.
  const float shown = static_cast<float>(static_cast<int>(abilityDuration));
  // With a duration of 2.9 the effects are cleared after 2 s, while the taunt was given the full
  // 2.9.
  cast.StartTrackedRoutine([](AbilityRuntime* self, float seconds) -> engine::Routine {
    co_await WaitFixedSeconds(seconds);
    ClearFX(*self);
  }(&cast, shown));
}

}  // namespace OrvaneTeam
