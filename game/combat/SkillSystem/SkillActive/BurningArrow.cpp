/*
 * Waits `delayShootBigArrow`, then launches an arrow at each target that still exists. The homing
 * component gets the target and this skill's trigger, while the contact component gets damage
 * worked out at launch. OnTriggerTarget handles the trigger's callback and starts the lasting
 * damage, worked out afresh from the caster's spell damage at that moment.
 */
#include "combat/SkillSystem/SkillActive/BurningArrow.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/Actor/FixedWait.h"
#include "combat/Bullet/BurningArrowProjectile.h"
#include "combat/SkillSystem/HeroSkillTrigger.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/IBulletSkill.h"
#include "engine/core/GameObject.h"

namespace OrvaneTeam {

void BurningArrow::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const {
  // The targets of this cast, kept by the routine: a later cast does not retarget these arrows.
  std::vector<engine::Ref<ActorController>> targets(targetActors.begin(), targetActors.end());
  // The skill and the runtime go in as bare pointers, so both must outlive the routine; the target
  // list is moved into its frame.
  cast.StartTrackedRoutine([](const BurningArrow* self, AbilityRuntime* run,
                              std::vector<engine::Ref<ActorController>> aimed) -> engine::Routine {
    co_await WaitFixedSeconds(self->delayShootBigArrow);
    ActorController* caster = run->caster();
    if (!caster) co_return;
    for (const auto& ref : aimed) {
      // A target lost during the wait costs only its own arrow.
      ActorController* target = ref.get();
      if (!target) continue;
      engine::GameObject* arrow =
          run->CreateVfxOnTarget(self->arrowPrefab, -1.0f, {0.0f, 0.5f, 0.0f}, &caster->transform());
      if (!arrow) continue;
      if (auto* homing = arrow->GetComponent<IBulletSkill>())
        homing->SetTarget(self->arrowSpeed, target, self->Trigger(*run));
      if (auto* contact = arrow->GetComponent<BurningArrowProjectile>()) {
        // Fixed at launch: with the default 0.1 and a spell damage of 250 the arrow carries 25,
        // whatever happens to the caster's stats in flight.
        const float damage = static_cast<float>(Down(self->spellDamagePercent * static_cast<float>(caster->FinalStats().spellDamage)));
        contact->Initialize(DamageTypes::MAGIC, caster, damage, self->lstHitVfxTimelines);
      }
    }
  }(this, &cast, std::move(targets)));
}

void BurningArrow::OnTriggerTarget(AbilityRuntime& cast, ActorController* actor) const {
  ActorController* caster = cast.caster();
  if (!actor || !caster) return;
  HitVfxAtImpact(actor);
  const int damage =
      HeroSkill::Down((spellDamagePercent * static_cast<float>(caster->FinalStats().spellDamage)));
  cast.StartDealDamage(actor, damage, DamageTypes::MAGIC, effectDuration, 1.0f);
}

}  // namespace OrvaneTeam
