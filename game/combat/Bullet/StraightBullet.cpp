/*
 * Chases the target's current position and deals one hit on reaching it. OnFire stores the shot
 * and sets _flying, and FixedUpdate steps until the target is lost or within hitDistance. Both
 * endings go through Finish, which clears the shot and recycles the bullet.
 */
#include "combat/Bullet/StraightBullet.h"

#include "combat/Actor/ActorController.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "foundation/Pool/ObjectPoolExt.h"

namespace OrvaneTeam {

void StraightBullet::OnFire(ActorController* target, float damage, ActorController* caster) {
  _target = target;
  _caster = caster;
  _damage = damage;
  _flying = true;
  if (!target) Finish();
}

void StraightBullet::FixedUpdate() {
  if (!_flying) return;
  ActorController* target = _target.get();
  if (!target || target->FinalStats().health <= 0 || !target->gameObject().activeInHierarchy()) {
    Finish();
    return;
  }
  const engine::Vector3 aim = target->transform().position();
  // At speed 12 and a 0.02 s step the bullet moves 0.24, and MoveTowards stops at the target
  // instead of passing it.
  const engine::Vector3 next =
      engine::Vector3::MoveTowards(transform().position(), aim, speed * engine::Time::fixedDeltaTime());
  transform().SetPosition(next);
  if (engine::Vector3::Distance(next, aim) > hitDistance) return;
  // Comes before Finish, which clears _caster.
  target->TakeDamage(static_cast<int>(_damage), DamageTypes::PHYSICAL, _caster.get(), false, false);
  Finish();
}

void StraightBullet::Finish() {
  _flying = false;
  _target = nullptr;
  _caster = nullptr;
  ObjectPoolExt::Recycle(&gameObject());
}

}  // namespace OrvaneTeam
