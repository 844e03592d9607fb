/*
 * Runs an aura from growth to shrinking. Initialize stores the settings and starts AuraRoutine,
 * which waits on fixed steps, calls DamagePass when one is due and ends in StopAura. FixedUpdate
 * also calls StopAura when the user is gone or inactive. The shared _stopped flag lets the
 * shutdown run once and makes the routine, FixedUpdate and Update stop working while the aura
 * shrinks.
 */
#include "combat/SkillSystem/SkillRage/AuraController.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/FixedWait.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"

namespace OrvaneTeam {

void AuraController::Initialize(int damageValue, float interval, float rangeValue, std::string vfx, float life,
                                float spin, TargetDetector* targetDetector, engine::Transform* user,
                                ActorController* caster) {
  damage = damageValue;
  damageInterval = interval;
  range = rangeValue;
  VFX = std::move(vfx);
  lifeSpan = life;
  spinSpeed = spin;
  detector = targetDetector;
  userTransform = user;
  casterActorController = caster;
  _stopped = false;
  _passes = 0;
  // Starts from nothing, so that the scale tween in AuraRoutine shows the growth.
  transform().SetLocalScale(engine::Vector3::zero());
  _routine = StartRoutine(AuraRoutine());
}

engine::Routine AuraController::AuraRoutine() {
  // spinSpeed is used as the duration of a turn: 5 means 5 s for 360 degrees, and a larger value
  // spins slower.
  if (spinSpeed > 0.0f)
    engine::Tweens::LocalRotate(transform(), {0.0f, 360.0f, 0.0f}, spinSpeed).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Incremental);
  engine::Tweens::Scale(transform(), engine::Vector3{1.1f, 1.1f, 1.1f}, kGrowSeconds).SetEase(engine::Ease::InOutCubic);
  const double start = FixedClock();
  // The small addition lets a time that rounding leaves a hair short still count as reached.
  auto elapsed = [start] { return FixedClock() - start + 1e-6; };
  bool grown = false;
  double nextPass = 0.0;
  while (!_stopped) {
    co_await engine::WaitForFixedUpdate{};
    const double t = elapsed();
    // The life span counts from the start, so the growth is part of it: a life shorter than the growth ends
    // before any pass.
    if (t >= lifeSpan) break;
    // The first pass falls at the end of the growth: an interval of 1 and a life of 2 give passes
    // at about 0.5 s and 1.5 s.
    if (!grown && t >= kGrowSeconds) {
      grown = true;
      if (engine::Templates::Has(VFX))
        VFXHolder = engine::Instantiate(engine::Templates::Get(VFX), transform().position(), transform().rotation());
      DamagePass();
      // With no positive interval there is a single pass, and the loop goes on just to wait out
      // the life span.
      if (damageInterval <= 0.0f) continue;
      nextPass = t + damageInterval;
    } else if (grown && damageInterval > 0.0f && t >= nextPass) {
      DamagePass();
      // Counted from the planned time rather than from t, so late steps do not add up to drift.
      nextPass += damageInterval;
    }
  }
  StopAura();
}

void AuraController::DamagePass() {
  TargetDetector* finder = detector.get();
  engine::Transform* user = userTransform.get();
  if (!finder || !user) return;
  ++_passes;
  // Targets are gathered as Refs before any damage is dealt, because a hit may remove an actor
  // that is still waiting in the list.
  targets.clear();
  for (engine::Transform* t : finder->GetInRangeTargets(range, *user, false))
    if (ActorController* actor = t->gameObject().GetComponent<ActorController>()) targets.emplace_back(actor);
  for (const auto& ref : targets)
    if (ActorController* actor = ref.get()) actor->TakeDamage(damage, DamageTypes::MAGIC, casterActorController.get());
}

void AuraController::StopAura() {
  if (_stopped) return;
  _stopped = true;
  // Ends the endless spin and any unfinished growth, which would otherwise work against the
  // shrinking.
  engine::Tween::KillAll(transform());
  // The callback runs a second later and holds Refs instead of this, since the aura or its effect
  // may be gone by then.
  engine::Ref<engine::GameObject> self(&gameObject());
  engine::Ref<engine::GameObject> holder = VFXHolder;
  engine::Tweens::Scale(transform(), engine::Vector3::zero(), 1.0f)
      .SetEase(engine::Ease::InOutCubic)
      .OnComplete([self, holder] {
        if (engine::GameObject* effect = holder.get()) engine::Object::Destroy(effect);
        if (engine::GameObject* aura = self.get()) engine::Object::Destroy(aura);
      });
}

// The aura ends on the fixed step its user is gone, so its last damage pass does not depend on the frame rate.
void AuraController::FixedUpdate() {
  if (_stopped) return;
  engine::Transform* user = userTransform.get();
  if (!user || !user->gameObject().activeInHierarchy()) StopAura();
}

// Following the user is a look (the passes measure from the user itself).
void AuraController::Update() {
  if (_stopped) return;
  engine::Transform* user = userTransform.get();
  if (!user || !user->gameObject().activeInHierarchy()) return;
  transform().SetPosition(user->position());
  if (engine::GameObject* effect = VFXHolder.get()) effect->transform().SetPosition(transform().position());
}

}  // namespace OrvaneTeam
