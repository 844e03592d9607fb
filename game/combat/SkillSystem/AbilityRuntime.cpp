/*
 * Carries out one caster's casts of one ability and gives concrete skills their building blocks:
 * damage, slows, freezes, effects and cone searches. A cast finds targets, turns and animates the
 * caster, waits for the impact moment, searches again and hands the result to the ability's
 * OnAnimTimeTrigger. Side routines run on the caster's AbilityRuntimes component, and their
 * handles are kept so that a skill can stop them together. That component also owns the runtimes,
 * one per ability identity, made on first request.
 */
#include "combat/SkillSystem/AbilityRuntime.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/FixedWait.h"
#include "combat/Actor/Health.h"
#include "combat/Actor/TemplateKeys.h"
#include "combat/Animation/ActorAnimator.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/HitEffectExt.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/IBulletSkill.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/IMeleeSkill.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/IRegionEffect.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "foundation/Pool/ObjectPoolExt.h"
#include "foundation/Pool/ParticleSystem.h"

namespace OrvaneTeam {

namespace {

float FrameStep() { return engine::Time::deltaTime(); }

engine::GameObject* TemplateOf(const std::string& key) { return TemplateKeys::Find(key); }

}  // namespace

// An ability not owned by a shared_ptr gives an empty _keepAlive; the raw pointer is then all
// there is, and the ability must outlive this runtime.
AbilityRuntime::AbilityRuntime(const Ability& ability, ActorController& caster)
    : _ability(&ability), _keepAlive(ability.weak_from_this().lock()), _caster(&caster) {}

// Looked up on each call, so a caster that is gone gives none, and the start and stop methods then
// run nothing.
engine::Behaviour* AbilityRuntime::Host() const {
  ActorController* user = _caster.get();
  return user ? user->gameObject().GetComponent<AbilityRuntimes>() : nullptr;
}

engine::RoutineHandle AbilityRuntime::StartTrackedRoutine(engine::Routine routine) {
  engine::Behaviour* host = Host();
  if (!host) return {};
  // Handles that are no longer valid are dropped on each start, so the list does not grow from
  // cast to cast.
  std::erase_if(_tracked, [](const engine::RoutineHandle& h) { return !h.valid(); });
  engine::RoutineHandle handle = host->StartRoutine(std::move(routine));
  if (handle.valid()) _tracked.push_back(handle);
  return handle;
}

void AbilityRuntime::StopTrackedRoutine(engine::RoutineHandle handle) {
  if (engine::Behaviour* host = Host()) host->StopRoutine(handle);
  std::erase_if(_tracked, [](const engine::RoutineHandle& h) { return !h.valid(); });
}

// Ends the cast routine as well as the tracked ones, whereas StopTrackedRoutines leaves the cast
// routine running.
void AbilityRuntime::Stop() {
  engine::Behaviour* host = Host();
  if (host) host->StopRoutine(_castRoutine);
  _castRoutine = {};
  if (host)
    for (const auto& handle : _tracked) host->StopRoutine(handle);
  _tracked.clear();
}

void AbilityRuntime::StopTrackedRoutines() {
  if (engine::Behaviour* host = Host())
    for (const auto& handle : _tracked) host->StopRoutine(handle);
  _tracked.clear();
}

TargetDetector* AbilityRuntime::Detector() const {
  ActorController* user = _caster.get();
  TargetDetector* detector = user ? user->targetDetector.get() : nullptr;
  if (!detector) engine::Debug::LogWarning("No TargetDetector found!");
  return detector;
}

ActorController* AbilityRuntime::ContextTarget() const {
  engine::Transform* target = _context.targetTransform.get();
  return target ? target->gameObject().GetComponent<ActorController>() : nullptr;
}

void AbilityRuntime::SetContextTarget(ActorController* target) {
  _context.targetTransform = target ? &target->transform() : nullptr;
}

// A context target without an ActorController counts as none and is replaced by the pick. The
// choice is written back, so later steps of the same cast work on the same actor.
ActorController* AbilityRuntime::ContextTargetOr(const TargetPick& pick) {
  if (ActorController* target = ContextTarget()) return target;
  ActorController* user = caster();
  TargetDetector* detector = user ? Detector() : nullptr;
  if (!detector) return nullptr;
  engine::Transform* found = pick(*detector, user->transform());
  ActorController* target = found ? found->gameObject().GetComponent<ActorController>() : nullptr;
  SetContextTarget(target);
  return target;
}

engine::GameObject* AbilityRuntime::TakeFromPool(const std::string& key, float lifetime) {
  engine::GameObject* prefab = TemplateOf(key);
  if (!prefab) return nullptr;
  // The pool is requested before each use, so a template taken for the first time has one to draw
  // from.
  ObjectPoolExt::CreatePool(prefab, 1);
  engine::GameObject* instance = nullptr;
  if (!ObjectPoolExt::Use(prefab, lifetime, instance)) return nullptr;
  return instance;
}

// ---- the cast sequence ----

engine::Routine AbilityRuntime::DoAbilityContext() {
  const Ability& a = *_ability;
  // The pool is prepared before the wait, ahead of the moment the effects are needed.
  if (engine::GameObject* impact = TemplateOf(a.impactVfx)) ObjectPoolExt::CreatePool(impact, 1);
  // This first search only serves the turn towards the target; the actors that are hit come from
  // the second search below.
  FindTargetActors();
  LookAtFirstTarget();
  ActorController* user = _caster.get();
  if (user && !a.skillAnimationStateName.empty())
    if (ActorAnimator* animator = user->Animator.get()) animator->PlayAnimation(a.skillAnimationStateName, 1.0f);
  // Started before the wait, so timeline times count from the start of the cast, while the times
  // in lstVfxImpacts count from the impact.
  if (!a.lstVfxTimelines.empty()) StartTrackedRoutine(StartVfxTimeline());
  // The impact moment is a fight decision: it ends on a fixed step, like every other fight timer.
  if (a.animDelayTimeTrigger > 0.0f) co_await WaitFixedSeconds(a.animDelayTimeTrigger);
  // Actors may have moved or died during the wait, so the targets are searched anew. The list is
  // copied because FindTargetActors returns a member that the next search overwrites.
  const std::vector<ActorController*> found = FindTargetActors();
  if (engine::GameObject* impact = TemplateOf(a.impactVfx)) {
    for (ActorController* target : found) {
      engine::GameObject* effect = nullptr;
      if (!ObjectPoolExt::Use(impact, a.impactVfxDuration, effect) || !effect) continue;
      effect->transform().SetParent(target->impactVfxPoint.get() ? target->impactVfxPoint.get() : &target->transform(),
                                    false);
      // The local pose is reset because a pooled instance can still carry the one from its last
      // use.
      effect->transform().SetLocalPosition(engine::Vector3::zero());
      effect->transform().SetLocalRotation(engine::Quaternion::identity());
    }
  }
  SetImpactTargets(found);
  // Counted before the skill's own step, so OnAnimTimeTrigger already sees this impact in
  // impacts().
  ++_impacts;
  a.OnAnimTimeTrigger(*this, found);
}

// Picks go into _foundObjects first and are then resolved to actors, so a pick that found nothing,
// or an object without an ActorController, simply drops out. The result may be empty, and the
// reference holds only until the next call.
const std::vector<ActorController*>& AbilityRuntime::FindTargetActors() {
  _foundObjects.clear();
  ActorController* user = _caster.get();
  TargetDetector* detector = user ? user->targetDetector.get() : nullptr;
  if (user && detector) {
    if (_context.updateDetectedTargets) detector->UpdateDetectedTargets();
    engine::Transform& from = user->transform();
    switch (_ability->skillTargetType) {
      case SkillTargetTypes::self:
        _foundObjects.emplace_back(&from);
        break;
      case SkillTargetTypes::current_target:
        if (ActorController* target = user->Target.get()) _foundObjects.emplace_back(&target->transform());
        break;
      case SkillTargetTypes::lowest_hp_enemy:
        // The bool chooses the side: false in the enemy cases, true in the ally cases. Its place
        // among the arguments differs between the detector's methods.
        _foundObjects.emplace_back(detector->GetLowestHpTarget(false, from));
        break;
      case SkillTargetTypes::farest_enemy:
        _foundObjects.emplace_back(detector->GetFarthestTarget(from, false));
        break;
      case SkillTargetTypes::all_allies:
        // A whole side: its actors come with the list, not from a component search each.
        detector->GetAllTargets(from, true, _sideTransforms, _sideActors);
        _foundActors.clear();
        for (ActorController* ally : _sideActors)
          if (ally) _foundActors.push_back(ally);
        return _foundActors;
      case SkillTargetTypes::lowest_hp_ally:
        _foundObjects.emplace_back(detector->GetLowestHpTarget(true, from));
        break;
      case SkillTargetTypes::nearest_enemy:
        _foundObjects.emplace_back(detector->GetNearestTarget(from, false));
        break;
    }
  } else if (user && _ability->skillTargetType == SkillTargetTypes::self) {
    // A self cast needs no detector, so a caster without one still finds itself.
    _foundObjects.emplace_back(&user->transform());
  }
  _foundActors.clear();
  for (const auto& object : _foundObjects)
    if (engine::Transform* t = object.get())
      if (ActorController* actor = t->gameObject().GetComponent<ActorController>()) _foundActors.push_back(actor);
  return _foundActors;
}

// Reads the _foundActors left by the last search, so it must directly follow FindTargetActors,
// before a wait can make those raw pointers stale.
void AbilityRuntime::LookAtFirstTarget() {
  ActorController* user = _caster.get();
  if (!user || !_ability->lookAtTarget || _foundActors.empty()) return;
  ActorController* first = _foundActors.front();
  engine::Vector3 direction = first->transform().position() - user->transform().position();
  // Height is dropped so that the caster turns without tilting: from (0, 0, 0) to a target at (3,
  // 2, 0) the direction becomes (3, 0, 0).
  direction.y = 0.0f;
  // A target on the caster's own spot, as in a self cast, gives no direction to look in.
  if (direction.magnitude() <= 1e-5f) return;
  const engine::Vector3 euler = engine::Quaternion::LookRotation(direction.normalized()).eulerAngles();
  user->TurnTo(euler.y, 0.2f);
}

engine::Routine AbilityRuntime::StartVfxTimeline() {
  const auto& entries = _ability->lstVfxTimelines;
  _fired.assign(entries.size(), false);
  std::size_t left = entries.size();
  float t = 0.0f;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Entries timed at 0 or below fire here at once instead of one frame later.
    if (entries[i].triggerTime <= 0.0f) {
      CreateTimelineVfx(entries[i]);
      _fired[i] = true;
      --left;
    }
  }
  // Every entry fires, also one timed past the skill's clip: an entry the data holds is never dropped.
  while (left > 0) {
    co_await engine::NextFrame{};
    t += FrameStep();
    for (std::size_t i = 0; i < entries.size() && i < _fired.size(); ++i) {
      // Several entries can fire in one frame: when t goes from 0.09 to 0.13, those timed at 0.10
      // and 0.12 both do.
      if (_fired[i] || entries[i].triggerTime > t) continue;
      CreateTimelineVfx(entries[i]);
      _fired[i] = true;
      --left;
    }
  }
}

void AbilityRuntime::CreateTimelineVfx(const VfxTimelineData& entry) {
  ActorController* user = _caster.get();
  if (!user) return;
  engine::GameObject* effect = CreateVfxOnTarget(entry.vfxPrefab, entry.duration, entry.offsetPosition,
                                                 entry.dontSetParent ? nullptr : &user->transform());
  if (effect && entry.dontSetParent) {
    // Without a parent the offset was taken as a world position, so the effect is moved to the
    // caster here. The offset then follows the world axes, while for a parented effect it turns
    // with the caster.
    effect->transform().SetPosition(user->transform().position() + entry.offsetPosition);
    effect->transform().SetRotation(user->transform().rotation());
  }
}

void AbilityRuntime::SetImpactTargets(const std::vector<ActorController*>& found) {
  if (_ability->lstVfxImpacts.empty()) return;
  // The routine outlives this call, so the actors are held as Refs, which read as none once an
  // actor is destroyed.
  std::vector<engine::Ref<ActorController>> hit(found.begin(), found.end());
  StartTrackedRoutine(ImpactEffects(std::move(hit)));
}

engine::Routine AbilityRuntime::ImpactEffects(std::vector<engine::Ref<ActorController>> hit) {
  for (const auto& entry : _ability->lstVfxImpacts) {
    engine::Debug::Log("vfx in this skill :" + entry.effectPrefab + " ");
    if (engine::GameObject* prefab = TemplateOf(entry.effectPrefab)) ObjectPoolExt::CreatePool(prefab, 1);
  }
  // A working copy that shrinks as entries fire; the asset's own list is shared and must stay
  // unchanged.
  _impactsLeft = _ability->lstVfxImpacts;
  float t = 0.0f;
  while (!_impactsLeft.empty()) {
    co_await engine::NextFrame{};
    t += FrameStep();
    // Walked from the back so that erasing an entry does not shift those still to be visited.
    for (std::size_t i = _impactsLeft.size(); i-- > 0;) {
      if (t < _impactsLeft[i].timeTrigger) continue;
      for (const auto& ref : hit) {
        ActorController* target = ref.get();
        // A target that is gone or inactive by now is skipped for this entry only; the entry is
        // still used up, and later entries check the target again.
        if (!target || !target->gameObject().activeInHierarchy()) continue;
        engine::Transform* point = target->impactVfxPoint.get();
        HitEffectExt::CreateVfx(_impactsLeft[i], point ? point : &target->transform());
      }
      _impactsLeft.erase(_impactsLeft.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

// ---- utility operations ----

int AbilityRuntime::CurrentSkillDamage() const {
  const ActorController* user = _caster.get();
  // Without a caster the damage is 0. A multiplier of 1.5 on an attack of 25 gives 37.5, so 37.
  if (!user) return 0;
  return static_cast<int>(std::floor(_ability->skillDamageMultiplier * static_cast<float>(user->FinalStats().attack)));
}

// Hits the caster's current Target, which need not be the target held in the cast's context.
void AbilityRuntime::DealDamage() {
  ActorController* user = _caster.get();
  DealDamage(user ? user->Target.get() : nullptr);
}

void AbilityRuntime::DealDamage(ActorController* target) { DealDamage(target, CurrentSkillDamage(), _ability->damageType); }

// The other overloads and the damage-over-time ticks all end here, so a missing target or one
// without Health is dealt with in this one place.
void AbilityRuntime::DealDamage(ActorController* target, int damage, DamageTypes dmgType) {
  if (!target) return;
  if (Health* health = target->GetHealth()) health->TakeDamage(damage, dmgType, false, 0, nullptr, 0);
}

void AbilityRuntime::StartDealDamage(ActorController* target, int damage, DamageTypes dt, float duration, float rate) {
  if (rate <= 0.0f) {
    engine::Debug::LogWarning("Damage over time refused: its rate must be above 0 (" + _ability->name + ")");
    return;
  }
  if (duration <= 0.0f) return;
  engine::Ref<ActorController> ref(target);
  // The lambda captures nothing and takes everything as parameters: a coroutine keeps its
  // parameters in its frame, while captures would die with the temporary lambda. The raw self
  // pointer holds because the component that runs the routine also owns this runtime.
  StartTrackedRoutine([](AbilityRuntime* self, engine::Ref<ActorController> victim, int amount, DamageTypes kind,
                         float left, float every) -> engine::Routine {
    while (left > 0.0f) {
      // The wait comes before the hit, so nothing lands at time 0. A duration of 1 with a rate of
      // 0.4 takes left to 0.6, 0.2 and -0.2: three ticks, the last at 1.2 seconds.
      co_await WaitFixedSeconds(every);
      left -= every;
      self->DealDamage(victim.get(), amount, kind);
    }
  }(this, ref, damage, dt, duration, rate));
}

void AbilityRuntime::StartDealDamage(ActorController* target, float duration, float rate) {
  // The damage is worked out once, here, so a change of the caster's attack does not alter ticks
  // already under way.
  StartDealDamage(target, CurrentSkillDamage(), _ability->damageType, duration, rate);
}

void AbilityRuntime::SlowTarget(ActorController* target, float percent) {
  if (!target) return;
  // Taking the old slow back first means percent applies to the restored speed: 10 slowed by 0.3
  // is 7, and a second slow of 0.5 goes back to 10 and then down to 5, not 3.5.
  RemoveSlowTarget(target);
  Stats& stats = target->FinalStats();
  // The amounts taken are recorded rather than the percentage, so removal adds back just what was
  // subtracted. The version ties the record to the stats it was taken from.
  const SlowTargetData taken{stats.moveSpeed * percent, stats.attackSpeed * percent, target->FinalStatsVersion()};
  stats.moveSpeed -= taken.moveSpeed;
  stats.attackSpeed -= taken.attackSpeed;
  _slows[target->GetInstanceID()] = taken;
}

void AbilityRuntime::RemoveSlowTarget(ActorController* target) {
  if (!target) return;
  auto it = _slows.find(target->GetInstanceID());
  if (it == _slows.end()) return;
  // With another version these are no longer the stats that were lowered, and adding the amounts
  // back would lift the speeds too high, so only the record is dropped.
  if (it->second.version == target->FinalStatsVersion()) {
    target->FinalStats().moveSpeed += it->second.moveSpeed;
    target->FinalStats().attackSpeed += it->second.attackSpeed;
  }
  _slows.erase(it);
}

// Knows only the slows of this caster's runtime for this ability, not those of other casters or
// abilities.
bool AbilityRuntime::IsSlowing(const ActorController* target) const {
  return target && _slows.contains(target->GetInstanceID());
}

void AbilityRuntime::AddHeal(ActorController* target, float healAmount) {
  if (!target) return;
  if (Health* health = target->GetHealth()) health->TakeHeal(static_cast<int>(std::ceil(healAmount)), true);
}

// Disabling the controller alone would leave the animation playing, so the animator's speed is
// also set to 0 to hold the pose.
void AbilityRuntime::FrozenTarget(ActorController* target) {
  if (!target) return;
  target->SetEnabled(false);
  if (ActorAnimator* animator = target->Animator.get())
    if (auto* engineAnimator = animator->gameObject().GetComponent<engine::Animator>()) engineAnimator->SetSpeed(0.0f);
}

// Sets the speed to 1 rather than to a remembered value. Freezes are not counted, so one call ends
// them all.
void AbilityRuntime::UnFrozenTarget(ActorController* target) {
  if (!target) return;
  target->SetEnabled(true);
  if (ActorAnimator* animator = target->Animator.get())
    if (auto* engineAnimator = animator->gameObject().GetComponent<engine::Animator>()) engineAnimator->SetSpeed(1.0f);
}

void AbilityRuntime::StartFrozenInTime(ActorController* actor, float duration) {
  // An inactive actor could not run the thaw routine, so it is not frozen in the first place.
  if (!actor || !actor->gameObject().activeInHierarchy()) return;
  FrozenTarget(actor);
  // A disabled behaviour keeps its routines: the thaw waits on the frozen actor itself.
  actor->StartRoutine([](engine::Ref<ActorController> victim, float seconds) -> engine::Routine {
    co_await WaitFixedSeconds(seconds);
    UnFrozenTarget(victim.get());
  }(engine::Ref<ActorController>(actor), duration));
}

void AbilityRuntime::PushKnockBack(ActorController* target, float distance) {
  if (target) target->KnockBack(distance);
}

engine::GameObject* AbilityRuntime::CreateVfxOnTarget(const std::string& vfxPrefab, float lifetime,
                                                      engine::Vector3 vfxOffset, engine::Transform* parent) {
  engine::GameObject* effect = TakeFromPool(vfxPrefab, lifetime);
  if (!effect) return nullptr;
  // With no parent, the local offset and rotation set below are world values.
  effect->transform().SetParent(parent, false);
  effect->transform().SetLocalPosition(vfxOffset);
  effect->transform().SetLocalRotation(engine::Quaternion::identity());
  // A template without particles is only logged; the effect is still placed and returned.
  if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) {
    particles->Play();
  } else {
    engine::Debug::Log("Missing particle " + effect->name());
  }
  return effect;
}

IRegionEffect* AbilityRuntime::CreateRegionEffect(const std::string& vfxEff, engine::GameObject*& effect,
                                                  engine::Transform* parent) {
  return CreateRegionEffect(vfxEff, _ability->effectDuration, effect, parent);
}

IRegionEffect* AbilityRuntime::CreateRegionEffect(const std::string& vfxEff, float duration, engine::GameObject*& effect,
                                                  engine::Transform* parent) {
  effect = CreateVfxOnTarget(vfxEff, duration, engine::Vector3::zero(), parent);
  // The effect can be set while the result is none, when the template carries no IRegionEffect, so
  // callers must check the two separately.
  return effect ? effect->GetComponent<IRegionEffect>() : nullptr;
}

void AbilityRuntime::CreateBulletSkill(ActorController* target, const std::string& bulletPrefab,
                                       IOnBulletTrigger* bulletTrigger, float bulletMoveSpeed) {
  ActorController* user = _caster.get();
  // The life time of -1 means the pool does not take the bullet back by time. It starts 0.5 above
  // the caster's origin, as the caster's child.
  engine::GameObject* bullet = CreateVfxOnTarget(bulletPrefab, -1.0f, {0.0f, 0.5f, 0.0f}, user ? &user->transform() : nullptr);
  if (!bullet) return;
  if (auto* skill = bullet->GetComponent<IBulletSkill>()) skill->SetTarget(bulletMoveSpeed, target, bulletTrigger);
}

void AbilityRuntime::CreateMeleeSkill(ActorController* target, const std::string& meleePrefab,
                                      IOnMeleeTrigger* bulletTrigger) {
  ActorController* user = _caster.get();
  // Like the bullet it has no timed return, but it starts right at the caster's origin.
  engine::GameObject* melee = CreateVfxOnTarget(meleePrefab, -1.0f, engine::Vector3::zero(), user ? &user->transform() : nullptr);
  if (!melee) return;
  if (auto* skill = melee->GetComponent<IMeleeSkill>()) skill->SetTarget(target, bulletTrigger);
}

void AbilityRuntime::RaycastCone(ActorController* actor, float radius, float angel, std::vector<ActorController*>& out,
                                 std::uint32_t layerMask, const std::string& tag) {
  out.clear();
  if (!actor) return;
  const engine::Vector3 apex = actor->transform().position();
  // The query fills a fixed buffer of 20, so at most 20 colliders are examined, and those that
  // fail the tag check below use up places too.
  const int count = engine::Physics::OverlapSphereNonAlloc(apex, radius, _coneBuffer.data(),
                                                           static_cast<int>(_coneBuffer.size()), layerMask);
  const engine::Vector3 f = actor->transform().forward() * radius;
  for (int i = 0; i < count; ++i) {
    engine::Collider* collider = _coneBuffer[static_cast<std::size_t>(i)];
    if (!collider) continue;
    engine::GameObject& go = collider->gameObject();
    ActorController* target = go.GetComponent<ActorController>();
    // Both the ActorController and the tag are read from the collider's own object, not from its
    // parents.
    if (!target || go.tag() != tag) continue;
    const engine::Vector3 p = target->transform().position();
    const engine::Vector3 d{p.x - apex.x, 0.0f, p.z - apex.z};
    const double lengths = static_cast<double>(f.magnitude()) * static_cast<double>(d.magnitude());
    double angle = 0.0;
    // An actor standing on the apex, the user itself included, has no direction; its angle stays
    // 0, so it counts as inside the cone.
    if (lengths >= 1e-15) {
      const double dot = static_cast<double>(f.x) * d.x + static_cast<double>(f.y) * d.y + static_cast<double>(f.z) * d.z;
      // Rounding can push the ratio slightly past 1, where acos gives NaN, hence the clamp. With a
      // forward of (0, 0, 5) and d of (3, 0, 4), 20 / 25 = 0.8 gives about 36.9 degrees: inside a
      // cone of 90, which allows 45 to each side, but outside one of 60.
      angle = std::acos(std::clamp(dot / lengths, -1.0, 1.0)) * 57.29578;
    }
    if (std::fabs(angle) <= angel / 2.0f) out.push_back(target);
  }
}

// ---- the per-actor store ----

AbilityRuntime& AbilityRuntimes::For(ActorController& caster, const Ability& ability) {
  auto* store = caster.gameObject().GetComponent<AbilityRuntimes>();
  if (!store) store = caster.gameObject().AddComponent<AbilityRuntimes>();
  // The lookup inserts an empty slot for a new ability, which the next line fills. Entries are not
  // erased here, so the returned reference lasts as long as the component.
  auto& slot = store->_runtimes[ability.identity()];
  if (!slot) slot = std::make_unique<AbilityRuntime>(ability, caster);
  return *slot;
}

AbilityRuntime* AbilityRuntimes::Find(const ActorController& caster, const Ability& ability) {
  return Find(caster, ability.identity());
}

// Unlike For, this adds neither the component nor a runtime, so asking leaves the actor unchanged.
AbilityRuntime* AbilityRuntimes::Find(const ActorController& caster, std::uint64_t abilityIdentity) {
  auto* store = caster.gameObject().GetComponent<AbilityRuntimes>();
  if (!store) return nullptr;
  auto it = store->_runtimes.find(abilityIdentity);
  return it == store->_runtimes.end() ? nullptr : it->second.get();
}

int AbilityRuntimes::TotalImpacts() const {
  int total = 0;
  // For fills each slot as soon as it makes it, so no runtime here is null.
  for (const auto& [ability, runtime] : _runtimes) total += runtime->impacts();
  return total;
}

}  // namespace OrvaneTeam
