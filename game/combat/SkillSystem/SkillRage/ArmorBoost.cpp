/*
 * Boosts the defence of the caster and of its nearest ally, if one is found, after playing an
 * animation and tinting the caster. ActiveBoost does the work for one living actor: it attaches a
 * pooled effect, applies the buff and starts a routine on that actor to return the effect to the
 * pool.
 */
#include "combat/SkillSystem/SkillRage/ArmorBoost.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/FixedWait.h"
#include "combat/Animation/ActorAnimator.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/Renderer.h"
#include "engine/time/Routine.h"
#include "foundation/Pool/ObjectPoolExt.h"

namespace OrvaneTeam {

void ArmorBoost::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  ActorController* caster = cast.caster();
  if (!caster) {
    engine::Debug::LogWarning("No ActorController found!");
    return;
  }
  // The ally is optional: without a detector, a nearest target or an ActorController on it, the
  // caster alone is boosted.
  ActorController* ally = nullptr;
  if (TargetDetector* detector = cast.Detector())
    if (engine::Transform* nearest = detector->GetNearestTarget(caster->transform(), true))
      ally = nearest->gameObject().GetComponent<ActorController>();
  if (ActorAnimator* animator = caster->Animator.get()) animator->PlayAnimation(activateAnim, 1.0f);
  // The caster shows its boost in its colour; the tint stays.
  if (engine::Renderer* renderer = caster->GetComponent<engine::Renderer>()) {
    // Missing colour components become 1, so {1, 0.5} gives (1, 0.5, 1, 1).
    const auto part = [this](std::size_t i, float fallback) { return i < buffColor.size() ? buffColor[i] : fallback; };
    renderer->material()->SetColor({part(0, 1.0f), part(1, 1.0f), part(2, 1.0f), part(3, 1.0f)});
  }
  if (ally) ActiveBoost(cast, ally);
  ActiveBoost(cast, caster);
}

void ArmorBoost::ActiveBoost(AbilityRuntime& /*cast*/, ActorController* target) const {
  if (!target || target->CurrentHealth() <= 0) return;
  engine::GameObject* effect = AbilityRuntime::TakeFromPool(fxBoostAssetReference);
  if (effect) {
    effect->transform().SetPosition(target->transform().position() + engine::Vector3{0.0f, 0.5f, 0.0f});
    effect->transform().SetParent(&target->transform(), true);
    target->AddWaitingProjectile(effect);
  } else {
    engine::Debug::LogError("Missing fx of " + fxBoostAssetReference);
  }
  // The buff is applied even without an effect. The cast drops the fraction: a duration of 2.9 is
  // passed as 2.
  target->BuffADelay(defenseBoost, static_cast<int>(abilityDuration), true);
  if (!effect || !target->gameObject().activeInHierarchy()) return;
  target->StartRoutine([](engine::Ref<engine::GameObject> shown, float seconds) -> engine::Routine {
    co_await WaitFixedSeconds(seconds);
    // The effect may have been destroyed during the wait, in which case there is nothing to
    // return.
    if (engine::GameObject* fx = shown.get()) {
      // Detached first, so that the pooled effect does not remain a child of the target.
      fx->transform().SetParent(nullptr, true);
      ObjectPoolExt::Recycle(fx);
    }
  }(engine::Ref<engine::GameObject>(effect), abilityDuration));
}

}  // namespace OrvaneTeam
