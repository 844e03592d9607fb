/*
 * Flies a pooled projectile at a moving target and damages the caster's enemies around the point
 * of impact. Initialize stores the shot and arms it through _ready; FixedUpdate moves it and calls
 * Explode once it is close enough. Explode strikes, shows the effects and starts a short routine
 * that returns the object to the pool. Each reuse needs a new Initialize, since _ready stays false
 * after an explosion.
 */
#include "combat/Bullet/FireBallProjectile.h"

#include <algorithm>

#include <fmt/format.h>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/FixedWait.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/HitEffectExt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "foundation/Config/GameData.h"
#include "foundation/Pool/ObjectPoolExt.h"

using OrvaneTeam::ActorController;
using OrvaneTeam::ObjectPoolExt;

namespace {

constexpr float kExplodeDistance = 0.1f;
constexpr float kImpactLifetime = 2.0f;
constexpr float kRecycleDelay = 0.1f;

}  // namespace

void FireBallProjectile::Initialize(engine::GameObject* casterObject, engine::Transform* targetTransform,
                                    float multiplier, float radius,
                                    const std::vector<OrvaneTeam::VfxEffectData>& effectData) {
  caster = casterObject;
  target = targetTransform;
  damageMultiplier = multiplier;
  explosionRadius = radius;
  casterActorController = casterObject ? casterObject->GetComponent<ActorController>() : nullptr;
  // Sets the impact pool up before the flight, so it is there when Explode asks for an instance.
  if (!impactVfx.empty())
    if (engine::GameObject* prototype = engine::Templates::Get(impactVfx)) ObjectPoolExt::CreatePool(prototype, 1);
  _effectData = effectData;
  _ready = true;
}

void FireBallProjectile::FixedUpdate() {
  engine::Transform* aim = target.get();
  if (aim == nullptr) {
    _ready = false;
    ObjectPoolExt::Recycle(&gameObject());
    return;
  }
  const engine::Vector3 next =
      engine::Vector3::MoveTowards(transform().position(), aim->position(), speed * engine::Time::deltaTime());
  transform().SetPosition(next);
  // Steps go on during the recycle delay, with the distance still under the limit; _ready keeps
  // them from exploding again.
  if (engine::Vector3::Distance(next, aim->position()) < kExplodeDistance && _ready) {
    _ready = false;
    Explode();
  }
}

void FireBallProjectile::Explode() {
  ActorController* owner = casterActorController.get();
  // The fireball burns the caster's enemies, whichever side the caster is on.
  const char* enemyTag = owner != nullptr && owner->IsPlayerActor() ? OrvaneTeam::GameData::EnemyTag
                                                                    : OrvaneTeam::GameData::PlayerTag;
  // The product is truncated: multiplier 0.75 with attack 101 gives 75.75, so 75. If the caster is
  // gone the damage is 0, yet actors in range still go through TakeDamage and get the effects.
  const int damage = owner ? static_cast<int>(damageMultiplier * static_cast<float>(owner->FinalStats().attack)) : 0;
  std::vector<ActorController*> struck;
  for (engine::Collider* collider : engine::Physics::OverlapSphere(transform().position(), explosionRadius)) {
    engine::GameObject& hitObject = collider->gameObject();
    if (!hitObject.CompareTag(enemyTag)) continue;
    ActorController* actor = hitObject.GetComponent<ActorController>();
    // One actor can be found through several colliders; the list keeps it to one hit per
    // explosion.
    if (actor == nullptr || std::find(struck.begin(), struck.end(), actor) != struck.end()) continue;
    struck.push_back(actor);
    actor->TakeDamage(damage, OrvaneTeam::DamageTypes::MAGIC, owner, false, false);
    engine::Debug::Log(fmt::format("Fire Ball dealt {0} damage to {1}", damage, hitObject.name()));
    if (!impactVfx.empty()) {
      engine::GameObject* impact = nullptr;
      if (engine::GameObject* prototype = engine::Templates::Get(impactVfx);
          prototype && ObjectPoolExt::Use(prototype, kImpactLifetime, impact) && impact) {
        // A pooled impact may still have the pose of its last use, so it is attached and then
        // reset to sit on the struck object.
        impact->transform().SetParent(&hitObject.transform(), false);
        impact->transform().SetLocalPosition(engine::Vector3::zero());
        impact->transform().SetLocalRotation(engine::Quaternion::identity());
      }
    }
    OrvaneTeam::HitEffectExt::ApplyHitVfx(_effectData, &hitObject.transform());
  }
  // The pointer is passed as a parameter, not captured: the closure is a temporary that is gone
  // when the coroutine resumes, while parameters live in the coroutine's own frame.
  StartRoutine([](FireBallProjectile* self) -> engine::Routine {
    co_await OrvaneTeam::WaitFixedSeconds(kRecycleDelay);
    ObjectPoolExt::Recycle(&self->gameObject());
  }(this));
}
