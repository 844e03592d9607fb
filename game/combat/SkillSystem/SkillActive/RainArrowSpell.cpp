/*
 * Waits in a routine on the caster, picks a target, then damages the bodies around the spot where
 * that target stands. Target, position and attack are all read after the delay, so the cast itself
 * fixes none of them.
 */
#include "combat/SkillSystem/SkillActive/RainArrowSpell.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include <algorithm>

#include "combat/Actor/FixedWait.h"
#include "combat/Actor/Health.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace OrvaneTeam {

void RainArrowSpell::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  ActorController* caster = cast.caster();
  if (!caster) return;
  // Not tracked: stopping the skill does not call the rain back.
  caster->StartRoutine([](const RainArrowSpell* self, AbilityRuntime* run) -> engine::Routine {
    co_await WaitFixedSeconds(self->delayRainArrow);
    // Asked again because the caster may be gone after the wait.
    ActorController* user = run->caster();
    if (!user) co_return;
    // The detector's lowest-health pick is only the fallback for a cast without a context target.
    ActorController* target = run->ContextTargetOr(
        [](TargetDetector& detector, engine::Transform& from) { return detector.GetLowestHpTarget(false, from); });
    if (!target) {
      engine::Debug::LogWarning("RainArrowSpell: Không tìm thấy target sau delay.");
      co_return;
    }
    // Copied once: effect and damage share this centre even if the target moves on.
    const engine::Vector3 at = target->transform().position();
    // The effect is only for show; without a template the damage still lands. A spawned one is
    // destroyed after 3 seconds.
    if (!self->rainVFXPrefab.empty() && engine::Templates::Has(self->rainVFXPrefab))
      if (engine::GameObject* rain = engine::Instantiate(engine::Templates::Get(self->rainVFXPrefab),
                                                         at + engine::Vector3::up(), engine::Quaternion::identity()))
        engine::Object::Destroy(rain, 3.0f);
    // The fraction is dropped: 0.5 with 101 attack gives 50.
    const int damage = Trunc(self->damagePercent * static_cast<float>(user->FinalStats().attack));
    // A zero layer mask means the caster's enemies.
    const std::uint32_t layers = self->targetLayer != 0 ? self->targetLayer : EnemyLayerOf(user);
    // One hit per body and volley, however many colliders it has.
    std::vector<Health*> struck;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(at, self->radius, layers)) {
      Health* health = collider ? collider->gameObject().GetComponent<Health>() : nullptr;
      if (!health || std::find(struck.begin(), struck.end(), health) != struck.end()) continue;
      struck.push_back(health);
    }
    // Damage starts only after the search is complete, so its consequences cannot change who was
    // collected.
    for (Health* health : struck) health->TakeDamage(damage, DamageTypes::PHYSICAL, false, 0, nullptr, 0);
  }(this, &cast));
}

}  // namespace OrvaneTeam
