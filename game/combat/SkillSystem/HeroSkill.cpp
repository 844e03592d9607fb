/*
 * Supplies the shared steps that hero skills are built from: hits, slows, freezes, delayed or
 * repeated damage, heals, regions and straight shots. The skill methods are const, so what changes
 * during a fight sits in the caster's AbilityRuntime, and BaseState and Trigger create the working
 * state and the trigger component on demand. Strikes and regions are handed that trigger. Effects
 * that must end go through its LiftLater under a string key, while delayed and repeating ones run
 * as routines tracked by the runtime. Those outlive the call that starts them, so they hold actors
 * as Ref and look them up again before use.
 */
#include "combat/SkillSystem/HeroSkill.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/ActorDetection.h"
#include "combat/Actor/FixedWait.h"
#include "combat/EffectStatus/BaseStatusEffect.h"
#include "combat/EffectStatus/StatusEffectHandler.h"
#include "combat/SkillSystem/HeroSkillTrigger.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/HitEffectExt.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/IRegionEffect.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/RegionEffectApplier.h"
#include "foundation/Pool/ObjectPoolExt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "foundation/Config/GameData.h"

namespace OrvaneTeam {
namespace {

// What a slow took, to give back when the caster's record of it is gone with the caster.
struct Taken {
  // Old value minus new value, so a slow gives a positive number: a move speed going from 4 to 2.8
  // is stored as 1.2, and adding it restores 4.
  float moveSpeed = 0.0f;
  float attackSpeed = 0.0f;
  // The target's final-stats version read just after the slow. The two amounts mean something only
  // while the stats still carry this version.
  unsigned version = 0;
};

// Within this share of the amount (and at least 1e-4) of a whole number counts as on it: a float product's
// error is far below it, a real fraction of a hit point far above.
double Slack(double amount) { return std::max(1e-4, std::fabs(amount) * 1e-6); }

// The key holds the target but neither the percent nor the duration, so timed slows and region
// slows of one trigger share a single pending lift per target.
std::string SlowKey(const ActorController* target) { return "slow:" + std::to_string(target->GetInstanceID()); }

}  // namespace

int HeroSkill::Up(float amount) {
  const double x = amount;
  // Slack is taken off before ceil, so 30.000001 gives 30 while 30.2 still gives 31. Widening to
  // double first keeps the subtraction from adding float error of its own.
  return static_cast<int>(std::ceil(x - Slack(x)));
}

int HeroSkill::Down(float amount) {
  const double x = amount;
  return static_cast<int>(std::floor(x + Slack(x)));
}

// Negatives are mirrored through Down so that the slack works toward the whole number on both
// sides: -2.5 becomes -Down(2.5) = -2, where Down(-2.5) would be -3.
int HeroSkill::Trunc(float amount) { return amount < 0.0f ? -Down(-amount) : Down(amount); }

void HeroSkill::OnTriggerTarget(AbilityRuntime& /*cast*/, ActorController* /*actor*/) const {}
void HeroSkill::OnEnterEffectRegion(AbilityRuntime& /*cast*/, ActorController* /*actor*/, float /*timePassed*/) const {}
void HeroSkill::OnExitEffectRegion(AbilityRuntime& /*cast*/, ActorController* /*actor*/) const {}

std::unique_ptr<HeroSkillState> HeroSkill::MakeState() const { return std::make_unique<HeroSkillState>(); }

HeroSkillState& HeroSkill::BaseState(AbilityRuntime& cast) const {
  // The cast fails on an empty slot and on a state of another type, and both are replaced. StateOf
  // then casts without a check, so a skill that calls it with S must override MakeState to return
  // an S.
  if (!dynamic_cast<HeroSkillState*>(cast.skillState.get())) cast.skillState = MakeState();
  return static_cast<HeroSkillState&>(*cast.skillState);
}

HeroSkillTrigger* HeroSkill::Trigger(AbilityRuntime& cast) const {
  HeroSkillState& state = BaseState(cast);
  // The state holds only a Ref, so when the component is gone this test fails and a new one is
  // added and bound below.
  if (HeroSkillTrigger* trigger = state.trigger.get()) return trigger;
  ActorController* caster = cast.caster();
  if (!caster) return nullptr;
  HeroSkillTrigger* trigger = caster->gameObject().AddComponent<HeroSkillTrigger>();
  trigger->Bind(*this, cast);
  state.trigger = trigger;
  return trigger;
}

std::string HeroSkill::AllyTagOf(const ActorController* caster) {
  // Anything not tagged as enemy, including a null caster, counts as being on the player's side.
  // EnemyTagOf builds on this, so it answers EnemyTag for null.
  return caster && caster->gameObject().CompareTag(GameData::EnemyTag) ? GameData::EnemyTag : GameData::PlayerTag;
}

std::string HeroSkill::EnemyTagOf(const ActorController* caster) {
  return AllyTagOf(caster) == GameData::PlayerTag ? GameData::EnemyTag : GameData::PlayerTag;
}

std::uint32_t HeroSkill::EnemyLayerOf(const ActorController* caster) {
  ActorDetection* detection = caster ? caster->ActorDetect() : nullptr;
  return detection ? detection->enemyLayer() : 0u;
}

void HeroSkill::FullHit(ActorController* target, int amount, DamageTypes kind, ActorController* attacker) {
  if (target) target->TakeDamage(amount, kind, attacker, false, false);
}

void HeroSkill::HitVfxAtImpact(ActorController* actor) const {
  if (!actor) return;
  engine::Transform* point = actor->impactVfxPoint.get();
  HitEffectExt::ApplyHitVfx(lstHitVfxTimelines, point ? point : &actor->transform());
}

void HeroSkill::HitVfxAtSelf(ActorController* actor) const {
  if (actor) HitEffectExt::ApplyHitVfx(lstHitVfxTimelines, &actor->transform());
}

void HeroSkill::HitListOn(AbilityRuntime& cast, ActorController* actor) const {
  if (!actor) return;
  for (const auto& entry : lstHitVfxTimelines)
    cast.CreateVfxOnTarget(entry.effectPrefab, entry.duration, engine::Vector3::zero(), &actor->transform());
}

void HeroSkill::AddStatus(ActorController* actor, const std::string& statusKey, int stacks) {
  if (!actor || statusKey.empty()) return;
  StatusEffectHandler* handler = actor->statusEffectHandler.get();
  if (!handler) return;
  // The asset is loaded anew for each call because the handler takes ownership of the effect
  // through the move. A key that loads nothing adds nothing.
  if (auto effect = BaseStatusEffect::Load(statusKey)) handler->AddStatusEffect(std::move(effect), stacks);
}

void HeroSkill::StrikeStep(AbilityRuntime& cast, const std::vector<ActorController*>& targets,
                           const std::string& strikePrefab) const {
  if (strikePrefab.empty() || !engine::Templates::Has(strikePrefab)) return;
  HeroSkillTrigger* trigger = Trigger(cast);
  for (ActorController* target : targets) {
    if (!target) continue;
    // The pooled object is only the visible part. When the pool gives none, the melee skill below
    // is still created, so the target is still struck.
    if (engine::GameObject* strike = AbilityRuntime::TakeFromPool(strikePrefab, effectDuration)) {
      strike->transform().SetParent(&target->transform(), false);
      strike->transform().SetLocalPosition(engine::Vector3::zero());
      strike->transform().SetRotation(engine::Quaternion::identity());
    }
    cast.CreateMeleeSkill(target, strikePrefab, trigger);
  }
}

// The loss is measured rather than computed: speeds are copied, the slow is applied, and the
// difference is kept for the lift. The lift has two ways to undo it, through the caster's runtime
// if that can still be found, otherwise by adding the measured loss back.
void HeroSkill::TimedSlow(AbilityRuntime& cast, ActorController* target, float percent, float seconds) const {
  ActorController* caster = cast.caster();
  HeroSkillTrigger* trigger = Trigger(cast);
  if (!target || !caster || !trigger) return;
  // This is a reference to the live stats, so after SlowTarget the same name reads the slowed
  // values. That is why the old speeds have to be copied into `before` first.
  const Stats& stats = target->FinalStats();
  const Taken before{stats.moveSpeed, stats.attackSpeed};
  cast.SlowTarget(target, percent);
  const Taken taken{before.moveSpeed - stats.moveSpeed, before.attackSpeed - stats.attackSpeed,
                    target->FinalStatsVersion()};
  // The callback captures Refs and the ability's identity instead of `cast`, because the runtime
  // may no longer exist when the time is up.
  trigger->LiftLater(SlowKey(target), target, seconds,
                     [caster = engine::Ref<ActorController>(caster), victim = engine::Ref<ActorController>(target),
                      ability = identity(), taken] {
                       ActorController* t = victim.get();
                       if (!t) return;
                       if (ActorController* c = caster.get()) {
                         if (AbilityRuntime* runtime = AbilityRuntimes::Find(*c, ability)) {
                           // The runtime keeps its own record of the slow, so it does the undoing
                           // here. Returning at once matters, since going on would give the speed
                           // back twice.
                           runtime->RemoveSlowTarget(t);
                           return;
                         }
                       }
                       // A changed version means the slow is no longer part of these numbers, and
                       // adding the loss would push the speed above its proper value.
                       if (t->FinalStatsVersion() != taken.version) return;  // rebuilt since: nothing to give back
                       t->FinalStats().moveSpeed += taken.moveSpeed;
                       t->FinalStats().attackSpeed += taken.attackSpeed;
                     });
}

void HeroSkill::RegionSlow(AbilityRuntime& cast, ActorController* target, float percent, float regionLife) const {
  TimedSlow(cast, target, percent, regionLife);
}

void HeroSkill::LiftRegionSlow(AbilityRuntime& cast, ActorController* target) const {
  if (!target) return;
  cast.RemoveSlowTarget(target);
  // Cancelling removes the timed backstop set by RegionSlow, which would otherwise run later and
  // remove a slow that this exit has already undone.
  if (HeroSkillTrigger* trigger = Trigger(cast)) trigger->CancelLift(SlowKey(target));
}

void HeroSkill::TimedFreeze(AbilityRuntime& cast, ActorController* actor, float seconds) const {
  HeroSkillTrigger* trigger = Trigger(cast);
  if (!actor || !trigger || !actor->gameObject().activeInHierarchy()) return;
  // Freezing and thawing are both static calls that need only the actor, so the lift captures no
  // runtime or caster. The key carries the actor's id, which keeps freezes on different actors
  // apart.
  AbilityRuntime::FrozenTarget(actor);
  trigger->LiftLater("freeze:" + std::to_string(actor->GetInstanceID()), actor, seconds,
                     [victim = engine::Ref<ActorController>(actor)] { AbilityRuntime::UnFrozenTarget(victim.get()); });
}

void HeroSkill::SlashAndSlow(AbilityRuntime& cast, ActorController* actor, float damagePercent,
                             float slowPercent) const {
  if (!actor) return;
  HitVfxAtImpact(actor);
  // Worked out before the hit lands. With 0.5 and an attack of 45 the product 22.5 becomes 22.
  const int damage = Trunc(damagePercent * static_cast<float>(actor->FinalStats().attack));
  FullHit(actor, damage, DamageTypes::PHYSICAL, cast.caster());
  TimedSlow(cast, actor, slowPercent, effectDuration);
}

void HeroSkill::StartLateHit(AbilityRuntime& cast, ActorController* actor, float delay, float percent,
                             const std::string& statusKey) const {
  if (!actor) return;
  // The lambda captures nothing and takes everything as parameters, because a coroutine copies its
  // parameters into its frame while captures would die with the temporary lambda. The status key
  // is therefore a string by value. The skill and the runtime are raw pointers and must stay valid
  // while the routine runs.
  cast.StartTrackedRoutine([](const HeroSkill* self, AbilityRuntime* run, engine::Ref<ActorController> victim,
                              float wait, float pct, std::string status) -> engine::Routine {
    co_await WaitFixedSeconds(wait);
    // Both actors are looked up only after the wait, so the attack value is the current one, and
    // the hit and the status are dropped together if either is gone.
    ActorController* caster = run->caster();
    ActorController* target = victim.get();
    if (!caster || !target) co_return;
    const int damage = HeroSkill::Up((pct * static_cast<float>(caster->FinalStats().attack)));
    self->HitVfxAtImpact(target);
    FullHit(target, damage, self->damageType);
    AddStatus(target, status, 1);
  }(this, &cast, engine::Ref<ActorController>(actor), delay, percent, statusKey));
}

void HeroSkill::StartStackedTicks(AbilityRuntime& cast, ActorController* actor, float damagePercent,
                                  int damageStacks, float timeEffect, bool logTicks) const {
  if (!actor) return;
  auto hit = [](const HeroSkill* self, AbilityRuntime* run, ActorController* target, float pct) {
    ActorController* caster = run->caster();
    if (!caster || !target) return;
    self->HitVfxAtImpact(target);
    FullHit(target, HeroSkill::Up((pct * static_cast<float>(caster->FinalStats().physicDamage))),
            self->damageType);
  };
  // Splits the hits in two: the routine makes the later ones, and the call at the end makes the
  // first at once. With zero stacks or no time only that immediate hit remains.
  if (damageStacks > 0 && timeEffect > 0.0f) {
    cast.StartTrackedRoutine([](const HeroSkill* self, AbilityRuntime* run, engine::Ref<ActorController> victim,
                                float pct, int stacks, float time, bool log, decltype(hit) strike) -> engine::Routine {
      const float rate = time / static_cast<float>(stacks);
      // One interval is taken off for the immediate hit. Four stacks over 2 s give a rate of 0.5
      // and a remainder of 1.5, so the loop strikes three times, at 0.5, 1.0 and 1.5 s.
      float remaining = time - rate;
      engine::Debug::Log(fmt::format("delayTime {}s", rate));
      engine::Debug::Log(fmt::format("duration {}s", self->effectDuration));
      // The small threshold absorbs what repeated float subtraction leaves behind; comparing with
      // zero could add one hit too many.
      while (remaining > 1e-4f) {
        co_await WaitFixedSeconds(rate);
        remaining -= rate;
        if (log) engine::Debug::Log("Take deal damage");
        strike(self, run, victim.get(), pct);
      }
    }(this, &cast, engine::Ref<ActorController>(actor), damagePercent, damageStacks, timeEffect, logTicks, hit));
  }
  hit(this, &cast, actor, damagePercent);
}

bool HeroSkill::EnterOnce(AbilityRuntime& cast, ActorController* actor) const {
  auto& list = cast.listActorInEffectRegion;
  // Dead references are dropped first so the list does not grow with actors that are gone. The
  // list belongs to the runtime, so all regions of one cast share it and an actor inside two of
  // them counts once.
  std::erase_if(list, [](const engine::Ref<ActorController>& ref) { return !ref; });
  for (const auto& ref : list)
    if (ref.get() == actor) return false;
  list.emplace_back(actor);
  return true;
}

void HeroSkill::LeaveOnce(AbilityRuntime& cast, ActorController* actor) const {
  std::erase_if(cast.listActorInEffectRegion,
                [&](const engine::Ref<ActorController>& ref) { return !ref || ref.get() == actor; });
}

void HeroSkill::StartHealOverTime(AbilityRuntime& cast, ActorController* ally, float amount) const {
  if (!ally) return;
  cast.StartTrackedRoutine([](AbilityRuntime* run, engine::Ref<ActorController> target, float heal,
                                       float duration) -> engine::Routine {
    float remaining = duration;
    // The wait comes first, so nothing is healed at the start. A duration of 2.5 leaves 1.5, 0.5
    // and then -0.5, which makes three heals, the last at 3 s.
    while (remaining > 0.0f) {
      co_await WaitFixedSeconds(1.0f);
      remaining -= 1.0f;
      run->AddHeal(target.get(), static_cast<float>(Up(heal)));
    }
  }(&cast, engine::Ref<ActorController>(ally), amount, effectDuration));
}


IRegionEffect* HeroSkill::OpenRegion(AbilityRuntime& cast, const std::string& regionPrefab, float lifetime,
                                     engine::Transform* parent, engine::Vector3 position, float radius,
                                     const std::string& tag, float timeRate) const {
  HeroSkillTrigger* trigger = Trigger(cast);
  if (regionPrefab.empty() || !trigger) return nullptr;
  // The region's end is a fight decision: it is timed on the fixed step here, not by the pool's own timer.
  engine::GameObject* object = nullptr;
  IRegionEffect* region = cast.CreateRegionEffect(regionPrefab, -1.0f, object, parent);
  if (!object) return nullptr;
  // The counter makes each key unique even when the pool hands out the same object again, so an
  // earlier opening's lift and the new one cannot replace each other.
  trigger->LiftLater("region:" + std::to_string(object->GetInstanceID()) + ":" + std::to_string(++BaseState(cast).regions),
                     object->GetComponent<RegionEffectApplier>(), lifetime,
                     [ref = engine::Ref<engine::GameObject>(object)] {
                       // The region may already have been put back by then; the active check keeps
                       // it from being recycled a second time.
                       if (engine::GameObject* go = ref.get(); go && go->activeSelf()) ObjectPoolExt::Recycle(go);
                     });
  if (!parent) {
    object->transform().SetPosition(position);
    object->transform().SetRotation(engine::Quaternion::identity());
  }
  // Tested only after the lift is set, so an object without a region component is still returned
  // when its lifetime ends.
  if (!region) return nullptr;
  // The trigger is attached before the region starts, so it is in place for the first actors
  // reported.
  region->AddEffectHandle(trigger);
  region->StartRegion(radius, tag, timeRate);
  return region;
}

engine::GameObject* HeroSkill::FireStraight(ActorController* caster, const std::string& prefab, float angle,
                                            engine::Vector3 offset) {
  if (!caster || prefab.empty() || !engine::Templates::Has(prefab)) return nullptr;
  const engine::Transform& from = caster->transform();
  const engine::Vector3 forward = from.forward();
  // The launch point uses the unturned facing, so shots fired at different angles leave from the
  // same spot and fan out. A caster at the origin facing (0, 0, 1) with no offset launches from
  // (0, 1, 1).
  const engine::Vector3 launch = from.position() + forward + engine::Vector3::up() + offset;
  const engine::Vector3 direction = engine::Quaternion::AngleAxis(angle, engine::Vector3::up()) * forward;
  return engine::Instantiate(engine::Templates::Get(prefab), launch, engine::Quaternion::LookRotation(direction));
}

}  // namespace OrvaneTeam
