#include "combat/SkillSystem/SkillRage/PrayerHealAllAllies.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/FightTimers.h"
#include "combat/Actor/Health.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/time/Runtime.h"
#include "foundation/Pool/ObjectPoolExt.h"

namespace OrvaneTeam {

namespace {

// The heal effects placed in this frame's fixed step (or this frame outside the step), by target. A second
// heal-all landing on a target in the same step would put the same effect on the same spot for the same two
// seconds: it shows the one already there, so many casters healing every ally at once cost one effect per ally.
struct Shown {
  engine::Ref<engine::GameObject> effect;
  std::string key;
};
struct Placed {
  int frame = -1;
  int fixedStep = -1;
  std::unordered_map<int, Shown> byTarget;
};

Placed& Store() {
  static Placed placed;
  return placed;
}

Placed& PlacedNow() {
  Placed& placed = Store();
  const engine::Runtime& rt = engine::Runtime::Instance();
  if (placed.frame != rt.frameCount || placed.fixedStep != rt.fixedStepCount) {
    placed.byTarget.clear();
    placed.frame = rt.frameCount;
    placed.fixedStep = rt.fixedStepCount;
  }
  return placed;
}

engine::StaticResetHook resetHook{[] { Store() = Placed{}; }};

}  // namespace

void PrayerHealAllAllies::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  ActorController* caster = cast.caster();
  TargetDetector* detector = cast.Detector();
  if (!caster || !detector) return;
  // The caster's own side, the caster included: a monster's prayer heals the monsters, a hero's the squad.
  const int amount = static_cast<int>(static_cast<float>(caster->FinalStats().maxHp) * 0.2f);
  std::vector<engine::Transform*> side;
  std::vector<ActorController*> allies;
  detector->GetAllTargets(caster->transform(), true, side, allies);
  for (ActorController* ally : allies) {
    if (!ally || ally->CurrentHealth() <= 0) continue;
    PlayVfx(cast, ally);
    if (Health* health = ally->GetHealth()) health->TakeHeal(amount, false);
  }
}

void PrayerHealAllAllies::PlayVfx(AbilityRuntime& /*cast*/, ActorController* target) const {
  Placed* placed = target ? &PlacedNow() : nullptr;
  if (placed)
    if (auto it = placed->byTarget.find(target->GetInstanceID()); it != placed->byTarget.end())
      if (engine::GameObject* shown = it->second.effect.get();
          shown && shown->activeSelf() && it->second.key == vfxHealPrefab &&
          shown->transform().position() == target->transform().position())
        return;
  engine::GameObject* effect = AbilityRuntime::TakeFromPool(vfxHealPrefab);
  if (!effect || !target) return;
  effect->transform().SetPosition(target->transform().position());
  if (target->CurrentHealth() <= 0 || !target->gameObject().activeInHierarchy()) {
    // Nobody to wait on: the effect goes back at once rather than staying out of the pool for good.
    ObjectPoolExt::Recycle(effect);
    return;
  }
  // One heal of every ally per cast makes many effects at once: their return is a fight timer, not a routine
  // each. It comes also when the target is gone by then, so no effect stays out of the pool for good.
  placed->byTarget.insert_or_assign(target->GetInstanceID(), Shown{engine::Ref<engine::GameObject>(effect), vfxHealPrefab});
  FightTimers::After(2.0f, [shown = engine::Ref<engine::GameObject>(effect)] {
    if (engine::GameObject* fx = shown.get()) ObjectPoolExt::Recycle(fx);
  });
}

}  // namespace OrvaneTeam
