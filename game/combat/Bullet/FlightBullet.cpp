/*
 * Runs the flight shared by several bullets, with GetFlight of the derived class supplying its
 * settings. OnFire records the start, the aim point and the shot; FixedUpdate places the bullet
 * from the elapsed share of the flight time and calls Arrive at the end. Arrive applies the status
 * effect, the damage and the hit effect, in that order. Release ends each flight, hit or not, and
 * decides between pool and destruction.
 */
#include "combat/Bullet/FlightBullet.h"

#include <algorithm>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/TemplateKeys.h"
#include "combat/EffectStatus/BaseStatusEffect.h"
#include "combat/EffectStatus/StatusEffectHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/time/Time.h"
#include "foundation/Pool/ObjectPoolExt.h"

namespace OrvaneTeam {
namespace {

constexpr float kAimHeight = 0.5f;
constexpr float kHitLifetime = 1.0f;

bool Alive(const ActorController* actor) {
  return actor != nullptr && actor->gameObject().activeInHierarchy() && !actor->IsActorDead() &&
         actor->CurrentHealth() > 0.0f;
}

}  // namespace

void FlightBullet::OnFire(ActorController* target, float damage, ActorController* caster) {
  // Read before the target check, because Release consults _flight even for a shot without a
  // target.
  _flight = GetFlight();
  _target = target;
  _caster = caster;
  _damage = damage;
  if (target == nullptr) {
    Release();
    return;
  }
  _start = transform().position();
  _aim = target->transform().position() + engine::Vector3::up() * kAimHeight;
  _elapsed = 0.0f;
  _flying = true;
  if (_flight.lookAtAim && _aim != _start) transform().LookAt(_aim);
  // A flight of no length arrives now, which also keeps FixedUpdate from dividing by zero seconds.
  if (_flight.seconds <= 0.0f) Arrive();
}

void FlightBullet::FixedUpdate() {
  if (!_flying) return;
  ActorController* target = _target.get();
  if (_flight.followsTarget) {
    if (!Alive(target)) {
      Release();
      return;
    }
    const engine::Vector3 at = target->transform().position();
    // Only the facing follows the target; the path still leads to the aim point fixed at firing.
    if (at != transform().position()) transform().LookAt(at);
  }
  _elapsed += engine::Time::deltaTime();
  const float t = std::min(1.0f, _elapsed / _flight.seconds);
  // A jump: the straight line plus an arc that peaks at jumpPower halfway.
  const float arc = _flight.jumpPower * 4.0f * t * (1.0f - t);
  // With jumpPower 0.5 the arc adds 0.375 at t = 0.25, 0.5 at t = 0.5 and 0 at t = 1, so the
  // bullet ends exactly on _aim.
  transform().SetPosition(engine::Vector3::LerpUnclamped(_start, _aim, t) + engine::Vector3::up() * arc);
  if (t >= 1.0f) Arrive();
}

void FlightBullet::Arrive() {
  // Release clears these members, so the shot is copied first. The target stays a Ref and is read
  // again after each stage, since one stage may remove it.
  engine::Ref<ActorController> targetRef = _target;
  engine::Ref<ActorController> caster = _caster;
  const float damage = _damage;
  Release();
  ActorController* target = targetRef.get();
  if (target == nullptr) return;
  if (baseStatusEffect && Alive(target))
    if (StatusEffectHandler* effects = target->statusEffectHandler.get()) effects->AddStatusEffect(baseStatusEffect, 1);
  // The effect's application may end the target's fight; the damage then meets a dead actor, which ignores it.
  if (ActorController* struck = targetRef.get())
    struck->TakeDamage(static_cast<int>(damage), _flight.damageType, caster.get(), false, false);
  if (ActorController* struck = targetRef.get(); struck && !hit.empty()) {
    engine::GameObject* prototype = TemplateKeys::Find(hit);
    if (!prototype) prototype = engine::Templates::Get(hit);  // logs the missing template
    if (prototype) {
      engine::GameObject* effect = engine::Instantiate(
          prototype, struck->transform().position() + engine::Vector3::up() * kAimHeight, engine::Quaternion::identity());
      if (effect != nullptr) engine::Object::Destroy(effect, kHitLifetime);
    }
  }
}

void FlightBullet::Release() {
  _flying = false;
  _target = nullptr;
  _caster = nullptr;
  if (_flight.destroyOnArrival) {
    engine::Object::Destroy(&gameObject());
  } else {
    ObjectPoolExt::Recycle(&gameObject());
  }
}

}  // namespace OrvaneTeam
