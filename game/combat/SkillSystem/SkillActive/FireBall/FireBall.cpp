/*
 * Launches one pooled fire ball from the caster when the animation trigger fires. The target is
 * settled before the pool is touched, so a cast that finds none takes no ball. The ball's
 * projectile component then receives the caster, the target's transform, the damage multiplier and
 * the explosion radius.
 */
#include "combat/SkillSystem/SkillActive/FireBall/FireBall.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/Bullet/FireBallProjectile.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

void FireBall::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  ActorController* caster = cast.caster();
  if (!caster || !cast.Detector()) return;
  // The context's target comes first and the detector's nearest one is the fallback.
  ActorController* target = cast.ContextTargetOr(
      [](TargetDetector& detector, engine::Transform& self) { return detector.GetNearestTarget(self, false); });
  if (!target) return;
  engine::GameObject* ball = AbilityRuntime::TakeFromPool(fireBallPrefab);
  if (!ball) return;
  // A pooled ball may still hold the pose of its last use, so position and rotation are both set
  // afresh.
  ball->transform().SetPosition(caster->transform().position() + engine::Vector3::up());
  ball->transform().SetRotation(engine::Quaternion::identity());
  if (auto* projectile = ball->GetComponent<FireBallProjectile>())
    projectile->Initialize(&caster->gameObject(), &target->transform(), cast.context().damageMultiplier,
                           explosionRadius, lstHitVfxTimelines);
  engine::Debug::Log("Fire Ball casted at " + target->gameObject().name());
}

}  // namespace OrvaneTeam
