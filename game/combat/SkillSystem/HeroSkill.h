#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "combat/SkillSystem/Ability.h"
#include "combat/SkillSystem/HeroSkillState.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class HeroSkillTrigger;
class IRegionEffect;

// What the hero active skills share: the callbacks their strike, homing and region objects make (through the
// caster's HeroSkillTrigger, with the caster's working state), and the building blocks they are made of.
class HeroSkill : public Ability {
 public:
  // Called back by the skill's objects for one caster; the defaults do nothing.
  virtual void OnTriggerTarget(AbilityRuntime& cast, ActorController* actor) const;
  virtual void OnEnterEffectRegion(AbilityRuntime& cast, ActorController* actor, float timePassed) const;
  virtual void OnExitEffectRegion(AbilityRuntime& cast, ActorController* actor) const;

  // The caster's working state for this skill, made by MakeState on first use.
  HeroSkillState& BaseState(AbilityRuntime& cast) const;
  template <class S>
  S& StateOf(AbilityRuntime& cast) const {
    return static_cast<S&>(BaseState(cast));
  }
  // The caster's trigger for this skill (added to the caster on first use); none without a caster.
  HeroSkillTrigger* Trigger(AbilityRuntime& cast) const;

  // Whole amounts from the float formulas: ceil, floor and toward zero, where a product that float arithmetic
  // puts a hair beside a whole number counts as that number (0.3 x 100 is 30, not 31).
  static int Up(float amount);
  static int Down(float amount);
  static int Trunc(float amount);

  // The tag of the caster's own side and of the other side.
  static std::string AllyTagOf(const ActorController* caster);
  static std::string EnemyTagOf(const ActorController* caster);
  // The layer mask of the caster's enemies (0 without a caster).
  static std::uint32_t EnemyLayerOf(const ActorController* caster);

  // A full hit through the actor's TakeDamage (shield, damage-taken percentage, return effects, punch).
  static void FullHit(ActorController* target, int amount, DamageTypes kind, ActorController* attacker = nullptr);
  // The hit-effect list at the actor's impact point (its own transform without one), or at its own transform.
  void HitVfxAtImpact(ActorController* actor) const;
  void HitVfxAtSelf(ActorController* actor) const;
  // Every entry of the hit-effect list at once on the actor, for the entry's duration.
  void HitListOn(AbilityRuntime& cast, ActorController* actor) const;
  // One status effect asset (a content key) on the actor, when both are there.
  static void AddStatus(ActorController* actor, const std::string& statusKey, int stacks);

 protected:
  virtual std::unique_ptr<HeroSkillState> MakeState() const;

  // The strike step: for each target a strike object from `strikePrefab` on it for effectDuration, and a
  // trigger copy on the caster that calls OnTriggerTarget one step later. An unset template skips the target.
  void StrikeStep(AbilityRuntime& cast, const std::vector<ActorController*>& targets,
                  const std::string& strikePrefab) const;
  // Slows the target for `seconds`; the speed comes back on the target even when the caster is gone first. A
  // new slow of this skill on the same target replaces the old one and its end.
  void TimedSlow(AbilityRuntime& cast, ActorController* target, float percent, float seconds) const;
  // A slow that lasts while the target stays in a region; the region's life is its backstop.
  void RegionSlow(AbilityRuntime& cast, ActorController* target, float percent, float regionLife) const;
  void LiftRegionSlow(AbilityRuntime& cast, ActorController* target) const;
  // Freezes the actor for `seconds`; the thaw is a lift, so it comes whoever leaves the fight first.
  void TimedFreeze(AbilityRuntime& cast, ActorController* actor, float seconds) const;
  // A late full hit of ceil(percent x the caster's final attack at that moment) with the asset's kind, and a
  // status, `delay` seconds after the strike.
  void StartLateHit(AbilityRuntime& cast, ActorController* actor, float delay, float percent,
                    const std::string& statusKey) const;
  // The slash of AquaSlash and VineWhip: a full hit of trunc(percent x the struck actor's own final attack),
  // PHYSICAL, attacker the caster, then a slow for effectDuration.
  void SlashAndSlow(AbilityRuntime& cast, ActorController* actor, float damagePercent, float slowPercent) const;
  // A hit of ceil(percent x the caster's final physicDamage) with the asset's kind, then damageStacks - 1 more,
  // timeEffect / damageStacks apart, each worked out again.
  void StartStackedTicks(AbilityRuntime& cast, ActorController* actor, float damagePercent, int damageStacks,
                         float timeEffect, bool logTicks) const;
  // The once-per-stay rule: false when the actor is already in the list, otherwise adds it.
  bool EnterOnce(AbilityRuntime& cast, ActorController* actor) const;
  void LeaveOnce(AbilityRuntime& cast, ActorController* actor) const;
  // One more tracked heal-over-time routine: ceil(effectDuration) heals of `amount` (rounded up), one a second.
  void StartHealOverTime(AbilityRuntime& cast, ActorController* ally, float amount) const;
  // A region from `regionPrefab` with `lifetime`, on `parent` or (without one) at `position`, reporting to
  // this skill the actors tagged `tag`. None when the template is unset or not a region.
  IRegionEffect* OpenRegion(AbilityRuntime& cast, const std::string& regionPrefab, float lifetime,
                            engine::Transform* parent, engine::Vector3 position, float radius, const std::string& tag,
                            float timeRate) const;
  // A straight shot from the caster's launch point (position + forward + 1 up + `offset`) along its facing
  // turned by `angle` degrees about the up axis: a new object from the template, looking that way.
  static engine::GameObject* FireStraight(ActorController* caster, const std::string& prefab, float angle,
                                          engine::Vector3 offset = {});
};
ENGINE_JSON_MEMBERS(HeroSkill, ::engine::json::Inherit<Ability>())

}  // namespace OrvaneTeam
