/*
 * Launches a sword wave from the caster towards its nearest target when the cast's animation
 * reaches its trigger. The ability's own damage multiplier and explosion radius go to the
 * projectile, which takes over from there.
 */
#include "combat/BossFake/BossSwordChiAttack.h"

#include "combat/Actor/ActorController.h"
#include "combat/BossFake/SwordChiProjectile.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace OrvaneTeam {

void BossSwordChiAttack::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const {
  Ability::OnAnimTimeTrigger(cast, targetActors);
  ActorController* user = cast.caster();
  TargetDetector* detector = cast.Detector();
  if (!user || !detector) return;
  // Aim comes from the detector at this moment; the targetActors passed in go only to the base
  // call.
  engine::Transform* opponent = detector->GetNearestTarget(user->transform(), false);
  // Without an opponent or a template no wave appears, though the base ability's trigger has
  // already run.
  if (!opponent || !engine::Templates::Has(projectilePrefab)) return;
  engine::GameObject* wave = engine::Instantiate(engine::Templates::Get(projectilePrefab), user->transform().position(),
                                                 engine::Quaternion::identity());
  if (!wave) return;
  if (auto* projectile = wave->GetComponent<SwordChiProjectile>())
    projectile->Initialize(&user->gameObject(), opponent, damageMultiplier, explosionRadius);
}

}  // namespace OrvaneTeam
