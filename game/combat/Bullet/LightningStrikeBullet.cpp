/*
 * Deals one hit at firing and a second, area hit from a routine that finally returns the bullet to
 * the pool. With timeDuration 0.5 the hits fall at 0 s and 0.5 s and the recycle at 1 s. A
 * surviving target takes both: damage 20.7 is truncated once and lands as 20 and 20.
 */
#include "combat/Bullet/LightningStrikeBullet.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/ActorDetection.h"
#include "combat/Actor/FixedWait.h"
#include "engine/core/GameObject.h"
#include "foundation/Pool/ObjectPoolExt.h"

namespace OrvaneTeam {

void LightningStrikeBullet::OnFire(ActorController* target, float damage, ActorController* caster) {
  // A wait left from an earlier shot would otherwise strike and recycle the bullet in the middle
  // of this one.
  StopRoutine(_routine);
  if (target == nullptr || !gameObject().activeInHierarchy()) {
    ObjectPoolExt::Recycle(&gameObject());
    return;
  }
  const int amount = static_cast<int>(damage);
  if (target->CurrentHealth() > 0.0f) target->TakeDamage(amount, DamageTypes::MAGIC, caster, false, false);
  _routine = StartRoutine([](LightningStrikeBullet* self, engine::Ref<ActorController> struck,
                             int hitAmount) -> engine::Routine {
    co_await WaitFixedSeconds(self->timeDuration);
    // The target may be destroyed during the wait, hence the Ref; then the area hit is skipped but
    // the recycle still comes.
    if (ActorController* centre = struck.get())
      if (ActorDetection* detection = centre->ActorDetect())
        // The target's own side around it, the target included.
        for (ActorController* near : detection->GetListActorInRange(self->distanceAOE, true))
          if (near->CurrentHealth() > 0.0f) near->TakeDamage(hitAmount, DamageTypes::MAGIC, nullptr, false, false);
    co_await WaitFixedSeconds(self->timeDuration);
    self->_routine = {};
    ObjectPoolExt::Recycle(&self->gameObject());
  }(this, engine::Ref<ActorController>(target), amount));
}

}  // namespace OrvaneTeam
