#include "combat/SkillSystem/SkillRage/PrayerHealAllAllies.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/FightTimers.h"
#include "combat/Actor/Health.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "engine/core/GameObject.h"
#include "foundation/Pool/ObjectPoolExt.h"

namespace OrvaneTeam {

void PrayerHealAllAllies::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  ActorController* caster = cast.caster();
  TargetDetector* detector = cast.Detector();
  if (!caster || !detector) return;
  // The caster's own side, the caster included: a monster's prayer heals the monsters, a hero's the squad.
  const int amount = static_cast<int>(static_cast<float>(caster->FinalStats().maxHp) * 0.2f);
  for (engine::Transform* t : detector->GetAllTargets(caster->transform(), true)) {
    ActorController* ally = t->gameObject().GetComponent<ActorController>();
    if (!ally || ally->CurrentHealth() <= 0) continue;
    PlayVfx(cast, ally);
    if (Health* health = ally->GetHealth()) health->TakeHeal(amount, false);
  }
}

void PrayerHealAllAllies::PlayVfx(AbilityRuntime& /*cast*/, ActorController* target) const {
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
  FightTimers::After(2.0f, [shown = engine::Ref<engine::GameObject>(effect)] {
    if (engine::GameObject* fx = shown.get()) ObjectPoolExt::Recycle(fx);
  });
}

}  // namespace OrvaneTeam
