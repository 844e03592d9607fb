#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "combat/SkillSystem/Ability.h"
#include "combat/SkillSystem/AbilityContext.h"
#include "combat/Stats/CharacterName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class ActorController;
class IOnBulletTrigger;
class IOnMeleeTrigger;
class IRegionEffect;
class TargetDetector;

// A concrete skill's own working state in one caster's runtime (what it keeps between the steps of a cast).
class AbilityRuntimeState {
 public:
  virtual ~AbilityRuntimeState() = default;
};

// One caster's working state for one ability, and the operations concrete skills are made of. Two actors
// holding the same asset each have their own, so they never share targets, routines, flags or slow records.
// Every routine runs on the caster's object: it ends when the caster is deactivated or destroyed.
class AbilityRuntime {
 public:
  AbilityRuntime(const Ability& ability, ActorController& caster);

  const Ability& ability() const { return *_ability; }
  ActorController* caster() const { return _caster.get(); }
  AbilityContext& context() { return _context; }
  // Casts that reached the impact moment.
  int impacts() const { return _impacts; }
  int casts() const { return _casts; }

  // floor(skillDamageMultiplier x the caster's final attack).
  int CurrentSkillDamage() const;
  // Skill damage with the ability's damage kind through the target's Health: reduced by its defence, at
  // least 1, never critical; no attacker. No target: nothing.
  void DealDamage();
  void DealDamage(ActorController* target);
  void DealDamage(ActorController* target, int damage, DamageTypes dmgType);
  // Damage over time: a tick every `rate` seconds of fight time, ceil(duration / rate) ticks. A rate of 0 or
  // less is refused (logged): it would tick without end.
  void StartDealDamage(ActorController* target, int damage, DamageTypes dt, float duration, float rate);
  void StartDealDamage(ActorController* target, float duration, float rate);
  // Takes `percent` of the target's own final move and attack speeds. A second slow on the same target first
  // gives the first one back, so a speed is never left lowered for good.
  void SlowTarget(ActorController* target, float percent);
  void RemoveSlowTarget(ActorController* target);
  bool IsSlowing(const ActorController* target) const;
  // Heals ceil(healAmount) with the health-bar tween.
  void AddHeal(ActorController* target, float healAmount);
  static void FrozenTarget(ActorController* target);
  static void UnFrozenTarget(ActorController* target);
  // Freezes the actor for `duration` seconds of fight time; the thaw runs on the frozen actor, so it comes even
  // when the caster is gone by then.
  void StartFrozenInTime(ActorController* actor, float duration);
  static void PushKnockBack(ActorController* target, float distance);
  // A pooled effect of the template `vfxPrefab` (life time <= 0: never returned by itself), under `parent` at
  // local `vfxOffset`; its particles play. None when the template is unknown or there is no pool.
  engine::GameObject* CreateVfxOnTarget(const std::string& vfxPrefab, float lifetime, engine::Vector3 vfxOffset,
                                        engine::Transform* parent);
  IRegionEffect* CreateRegionEffect(const std::string& vfxEff, engine::GameObject*& effect, engine::Transform* parent);
  IRegionEffect* CreateRegionEffect(const std::string& vfxEff, float duration, engine::GameObject*& effect,
                                    engine::Transform* parent);
  void CreateBulletSkill(ActorController* target, const std::string& bulletPrefab, IOnBulletTrigger* bulletTrigger,
                         float bulletMoveSpeed);
  void CreateMeleeSkill(ActorController* target, const std::string& meleePrefab, IOnMeleeTrigger* bulletTrigger);
  // The actors tagged `tag` on the layers of `layerMask` within `radius` of `actor` and at most angel / 2
  // degrees either side of its forward direction, measured flat (height ignored). Allocates nothing.
  void RaycastCone(ActorController* actor, float radius, float angel, std::vector<ActorController*>& targets,
                   std::uint32_t layerMask, const std::string& tag);
  engine::RoutineHandle StartTrackedRoutine(engine::Routine routine);
  // Stops one tracked routine, leaving the others running.
  void StopTrackedRoutine(engine::RoutineHandle handle);
  // Stops every tracked routine of this caster's instance of the ability (the skill's own stop).
  void StopTrackedRoutines();

  // The caster's TargetDetector; none logs "No TargetDetector found!" (the skill then does nothing).
  TargetDetector* Detector() const;
  // The actor of the context's target, and writing a chosen target back into the context.
  ActorController* ContextTarget() const;
  void SetContextTarget(ActorController* target);
  // The context's target or, when it has none, the one `pick` finds with the caster's detector (kept as the
  // context's target from then on); none without a caster, a detector or a find.
  using TargetPick = std::function<engine::Transform*(TargetDetector&, engine::Transform& caster)>;
  ActorController* ContextTargetOr(const TargetPick& pick);
  // An instance of the template under `key` from the object pool, taken at once (life time <= 0: the owner
  // returns it); none when the template is unknown or there is no pool.
  static engine::GameObject* TakeFromPool(const std::string& key, float lifetime = -1.0f);

  // Working lists of the concrete skills (per caster, like the rest).
  std::vector<engine::Ref<ActorController>> targets;
  std::vector<engine::Ref<engine::GameObject>> listVfx;
  std::vector<engine::Ref<ActorController>> listActorInEffectRegion;
  float animDuration = 0.0f;
  // The skill's own working state, made by the skill on first use.
  std::unique_ptr<AbilityRuntimeState> skillState;

 private:
  friend class Ability;
  engine::Behaviour* Host() const;
  const std::vector<ActorController*>& FindTargetActors();
  void LookAtFirstTarget();
  void SetImpactTargets(const std::vector<ActorController*>& found);
  engine::Routine DoAbilityContext();
  engine::Routine StartVfxTimeline();
  engine::Routine ImpactEffects(std::vector<engine::Ref<ActorController>> hit);
  void CreateTimelineVfx(const VfxTimelineData& entry);
  void Stop();

  const Ability* _ability;
  // Keeps a shared asset alive as long as a caster's record of it.
  std::shared_ptr<const Ability> _keepAlive;
  engine::Ref<ActorController> _caster;
  AbilityContext _context;
  engine::RoutineHandle _castRoutine;
  std::vector<engine::RoutineHandle> _tracked;
  std::vector<engine::Ref<engine::Transform>> _foundObjects;
  std::vector<ActorController*> _foundActors;
  std::vector<engine::Transform*> _sideTransforms;
  std::vector<ActorController*> _sideActors;
  std::vector<VfxEffectData> _impactsLeft;
  std::vector<bool> _fired;
  std::unordered_map<int, SlowTargetData> _slows;
  std::array<engine::Collider*, 20> _coneBuffer{};
  int _impacts = 0;
  int _casts = 0;
};

// The working states of every ability an actor casts, on the actor's own object (added on its first cast).
class AbilityRuntimes : public engine::Behaviour {
 public:
  static AbilityRuntime& For(ActorController& caster, const Ability& ability);
  // None when the actor never cast the ability.
  static AbilityRuntime* Find(const ActorController& caster, const Ability& ability);
  // By the ability's identity, for a record that must not hold on to the asset itself.
  static AbilityRuntime* Find(const ActorController& caster, std::uint64_t abilityIdentity);
  // Impact moments reached by every ability of this actor.
  int TotalImpacts() const;

 private:
  // By the ability's identity, never its address.
  std::unordered_map<std::uint64_t, std::unique_ptr<AbilityRuntime>> _runtimes;
};

}  // namespace OrvaneTeam
