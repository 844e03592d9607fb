/*
 * Steers one pooled object from SetTarget to a single end: arrival, which tells the handler, or
 * loss of the target, which does not. Every end clears the flight's references before recycling,
 * so the next user starts clean.
 */
#include "combat/SkillSystem/SkillActive/SkillObjects/BulletSkill.h"

#include "combat/Actor/ActorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "foundation/Pool/ObjectPoolExt.h"

namespace OrvaneTeam {
namespace {

// The null test must stay first, as the others dereference the target.
bool StillThere(const ActorController* target) {
  return target != nullptr && target->gameObject().activeInHierarchy() && !target->IsActorDead() &&
         target->CurrentHealth() > 0.0f;
}

}  // namespace

void BulletSkill::SetTarget(float moveSpeed, ActorController* target, IOnBulletTrigger* onBulletTrigger) {
  _moveSpeed = moveSpeed;
  _target = target;
  _onBulletTrigger = onBulletTrigger;
  _flying = true;
  // An unfit target ends the flight inside this call, so the object may already be back in the
  // pool on return.
  if (!StillThere(target)) Finish();
}

void BulletSkill::FixedUpdate() {
  if (!_flying) return;
  ActorController* target = _target.get();
  // Checked at every step: a target that is gone or has died takes no hit.
  if (!StillThere(target)) {
    Finish();
    return;
  }
  engine::Transform& self = transform();
  const engine::Vector3 aim = target->transform().position();
  float sqrDistance = (aim - self.position()).sqrMagnitude();
  // At speed 20 and a 0.02 step, a distance of 1 shrinks to 0.6 (squared 0.36, flies on), then to
  // 0.2 (squared 0.04, arrives).
  if (sqrDistance > kArriveSqrDistance) {
    self.SetPosition(engine::Vector3::MoveTowards(self.position(), aim, _moveSpeed * engine::Time::deltaTime()));
    // Landing exactly on the aim leaves no direction to look in.
    if (self.position() != aim) self.LookAt(aim);
    sqrDistance = (aim - self.position()).sqrMagnitude();
  }
  if (sqrDistance > kArriveSqrDistance) return;
  // Cleared before the handler runs; clearing afterwards would wipe a flight it starts.
  _flying = false;
  _target = nullptr;
  // The handler may take this object for a new flight: only a flight still over is returned.
  IOnBulletTrigger* handler = _onBulletTrigger.get();
  _onBulletTrigger = {};
  if (handler != nullptr) handler->OnTriggerTarget(target);
  if (!_flying) ObjectPoolExt::Recycle(&gameObject());
}

// Ends the flight without recycling, whoever deactivated the object.
void BulletSkill::OnDisable() {
  _flying = false;
  _target = nullptr;
  _onBulletTrigger = {};
}

void BulletSkill::Finish() {
  _flying = false;
  _target = nullptr;
  _onBulletTrigger = {};
  ObjectPoolExt::Recycle(&gameObject());
}

}  // namespace OrvaneTeam
