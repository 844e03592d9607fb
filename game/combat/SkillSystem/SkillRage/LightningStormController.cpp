/*
 * Runs a storm as one routine on its own object: wait, strike and stun every target that still
 * exists, wait again, destroy the object. Initialize fills the fields before it starts the
 * routine, which reads its targets and numbers from them.
 */
#include "combat/SkillSystem/SkillRage/LightningStormController.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/FixedWait.h"
#include "combat/EffectStatus/StatusEffectHandler.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"

namespace OrvaneTeam {

void LightningStormController::Initialize(float duration, const std::vector<ActorController*>& hit, int damageValue,
                                          float stun, bool aoe, ActorController* caster) {
  lightningDuration = duration;
  targets.assign(hit.begin(), hit.end());
  damage = damageValue;
  stunDuration = stun;
  isAOE = aoe;
  casterActorController = caster;
  // The object comes in as a parameter, not a capture: parameters are copied into the coroutine
  // frame, while captures would die with the temporary lambda.
  StartRoutine([](LightningStormController* self) -> engine::Routine {
    co_await WaitFixedSeconds(kStrikeDelay);
    for (const auto& ref : self->targets) {
      ActorController* target = ref.get();
      if (!target) continue;
      if (ActorController* actor = target->GetComponentInChildren<ActorController>(true)) {
        actor->TakeDamage(self->damage, DamageTypes::MAGIC, self->casterActorController.get());
        Stun(actor, self->stunDuration);
      }
    }
    // Counted from the strike, so a duration of 3 removes the object 3.5 s after the start.
    co_await WaitFixedSeconds(self->lightningDuration);
    engine::Object::Destroy(&self->gameObject());
  }(this));
}

void LightningStormController::Stun(ActorController* actor, float seconds) {
  if (!actor || !actor->gameObject().activeInHierarchy()) return;
  if (StatusEffectHandler* effects = actor->statusEffectHandler.get()) {
    effects->SwitchOffActor(seconds);
    return;
  }
  // Reached only by an actor without a status effect handler.
  actor->SetEnabled(false);
  // A disabled behaviour keeps its routines, so the victim itself ends its stun.
  actor->StartRoutine([](ActorController* victim, float wait) -> engine::Routine {
    co_await WaitFixedSeconds(wait);
    victim->SetEnabled(true);
  }(actor, seconds));
}

}  // namespace OrvaneTeam
