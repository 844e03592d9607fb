/*
 * Homes on a point above the target and deals a guaranteed critical hit there, with no chance
 * roll. Initialize has to run before the first fixed step, as a step without a target destroys the
 * arrow. FixedUpdate does the rest: it checks the target, moves, and on arrival strikes and
 * destroys the arrow, with _done barring a second ending.
 */
#include "combat/Bullet/TrueStrikeArrow.h"

#include "combat/Actor/ActorController.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

using OrvaneTeam::ActorController;

namespace {

constexpr float kAimHeight = 0.5f;
constexpr float kHitDistance = 0.1f;

}  // namespace

void TrueStrikeArrow::Initialize(engine::Transform* casterTransform, engine::Transform* targetTransform) {
  caster = casterTransform;
  target = targetTransform;
  casterActorController = casterTransform ? casterTransform->gameObject().GetComponent<ActorController>() : nullptr;
}

void TrueStrikeArrow::FixedUpdate() {
  if (_done) return;
  engine::Transform* aimAt = target.get();
  ActorController* struck = aimAt ? aimAt->gameObject().GetComponent<ActorController>() : nullptr;
  // A target that is gone, or whose actor has left the fight, takes nothing.
  if (aimAt == nullptr || !aimAt->gameObject().activeInHierarchy() || (struck && struck->IsActorDead())) {
    _done = true;
    engine::Object::Destroy(&gameObject());
    return;
  }
  const engine::Vector3 aim = aimAt->position() + engine::Vector3::up() * kAimHeight;
  const engine::Vector3 next =
      engine::Vector3::MoveTowards(transform().position(), aim, speed * engine::Time::deltaTime());
  transform().SetPosition(next);
  if (engine::Vector3::Distance(next, aim) >= kHitDistance) return;
  _done = true;
  // Stats are read on arrival, so changes during the flight count. A multiplier of 1.5 with attack
  // 33 gives 49.5, dealt as 49. If the caster is gone, the arrow ends here without damage.
  if (ActorController* owner = casterActorController.get(); owner && struck) {
    const auto& stats = owner->FinalStats();
    struck->TakeDamage(static_cast<int>(stats.critMultipleDamage * static_cast<float>(stats.attack)),
                       OrvaneTeam::DamageTypes::MAGIC, owner, false, false);
  }
  engine::Object::Destroy(&gameObject());
}
