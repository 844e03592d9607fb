#include "combat/SkillSystem/SkillRage/LightningStrike.h"

#include "combat/Actor/ActorController.h"
#include "combat/Bullet/IBullet.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "engine/core/GameObject.h"

namespace OrvaneTeam {

void LightningStrike::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  ActorController* caster = cast.caster();
  TargetDetector* detector = cast.Detector();
  if (!caster || !detector) return;
  ActorController* target = detector->GetHighestHpTarget(false, caster->transform());
  if (!target) return;
  // Taken from the pool on this step (the template is registered code), so the strike lands at the same fight
  // time at any frame rate.
  engine::GameObject* bullet = AbilityRuntime::TakeFromPool(vfx);
  if (!bullet) return;
  bullet->transform().SetPosition(target->transform().position());
  if (IBullet* shot = bullet->GetComponent<IBullet>())
    shot->OnFire(target, pecentDamage * static_cast<float>(caster->FinalStats().attack), caster);
}

}  // namespace OrvaneTeam
