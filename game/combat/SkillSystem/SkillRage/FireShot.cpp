#include "combat/SkillSystem/SkillRage/FireShot.h"

#include "combat/Actor/ActorController.h"
#include "combat/Animation/ActorAnimator.h"
#include "combat/Bullet/IBullet.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "engine/core/GameObject.h"

namespace OrvaneTeam {

void FireShot::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  ActorController* caster = cast.caster();
  if (!caster) return;
  ActorController* target = cast.ContextTargetOr(
      [](TargetDetector& detector, engine::Transform& self) { return detector.GetNearestTarget(self, false); });
  if (!target) return;
  if (!activateAnim.empty())
    if (ActorAnimator* animator = caster->Animator.get()) animator->PlayAnimation(activateAnim, 1.0f);
  engine::GameObject* projectile = AbilityRuntime::TakeFromPool(projectilePrefab);
  if (!projectile) return;
  projectile->transform().SetPosition(target->transform().position());
  // The shot is put on the chosen target, so it is fired at that target (not at whatever the caster was last
  // aiming at, which may be another actor or none).
  if (IBullet* shot = projectile->GetComponent<IBullet>())
    shot->OnFire(target, static_cast<float>(caster->FinalStats().attack), caster);
}

}  // namespace OrvaneTeam
