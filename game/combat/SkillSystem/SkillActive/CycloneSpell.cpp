/*
 * Moves the caster toward the first target while a region opened on the caster deals damage. The
 * travel time is worked out once and kept in the caster's State; the routine counts it down and
 * steers at the target's current position on each fixed step. Damage comes from the region's
 * callbacks, not from the movement.
 */
#include "combat/SkillSystem/SkillActive/CycloneSpell.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace OrvaneTeam {
namespace {

// Drops height, so distance and direction are measured on the ground plane.
engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void CycloneSpell::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const {
  ActorController* caster = cast.caster();
  if (!caster || targetActors.empty()) return;
  if (moveSpeed <= 0.0f) {
    engine::Debug::LogWarning("CycloneSpell: moveSpeed must be above 0");
    return;
  }
  ActorController* target = targetActors.front();
  const float distance = Flat(target->transform().position() - caster->transform().position()).magnitude();
  StateOf<State>(cast)._remainTiming = distance / moveSpeed;
  // The region gets one second more than the dash: 10 units at speed 5 take 2 s, so it is opened
  // for 3 s.
  OpenRegion(cast, regionEffectPrefab, distance / moveSpeed + 1.0f, &caster->transform(), {}, damageRadius,
             EnemyTagOf(caster), dealDamageRate);
  cast.StartTrackedRoutine([](const CycloneSpell* self, AbilityRuntime* run,
                              engine::Ref<ActorController> aim) -> engine::Routine {
    State& state = self->StateOf<State>(*run);
    while (state._remainTiming > 0.0f) {
      co_await engine::WaitForFixedUpdate{};
      const float step = engine::Time::deltaTime();
      state._remainTiming -= step;
      ActorController* user = run->caster();
      ActorController* target = aim.get();
      // Either actor may vanish between steps, so both are looked up again after each wait.
      if (!user || !target) co_return;
      engine::Transform& self_t = user->transform();
      const engine::Vector3 offset = Flat(target->transform().position() - self_t.position());
      const float length = offset.magnitude();
      // A length near zero has no direction and would blow up in the division.
      const engine::Vector3 unit = length < 1e-5f ? engine::Vector3::zero() : offset * (1.0f / length);
      // Stops one unit short: from 4 units away the goal lies 3 units ahead.
      const engine::Vector3 destination = self_t.position() + unit * (length - 1.0f);
      self_t.SetPosition(engine::Vector3::MoveTowards(self_t.position(), destination, self->moveSpeed * step));
      // Once the goal is reached there is no direction left to look in, so the facing stays.
      if (Flat(destination - self_t.position()).magnitude() > 1e-5f) self_t.LookAt(destination);
    }
  }(this, &cast, engine::Ref<ActorController>(target)));
}

// No EnterOnce here: each callback deals damage, which lets the region hit repeatedly.
void CycloneSpell::OnEnterEffectRegion(AbilityRuntime& cast, ActorController* actor, float /*timePassed*/) const {
  cast.DealDamage(actor);
}

// Entering records nothing, so there is nothing to clear.
void CycloneSpell::OnExitEffectRegion(AbilityRuntime& /*cast*/, ActorController* /*actor*/) const {}

}  // namespace OrvaneTeam
