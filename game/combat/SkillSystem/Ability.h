#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "combat/SkillSystem/AbilityContext.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/VfxEffectData.h"
#include "combat/Stats/CharacterName.h"
#include "engine/core/Math.h"
#include "engine/json/Json.h"

namespace OrvaneTeam {

class ActorController;
class AbilityRuntime;

enum class TypeSkill { none, passive, active, ultimate };
ENGINE_ENUM(TypeSkill, none, passive, active, ultimate)

enum class SkillTargetTypes { self, current_target, lowest_hp_enemy, farest_enemy, all_allies, lowest_hp_ally, nearest_enemy };
ENGINE_ENUM(SkillTargetTypes, self, current_target, lowest_hp_enemy, farest_enemy, all_allies, lowest_hp_ally,
            nearest_enemy)

// One effect of a cast's timeline, spawned `triggerTime` seconds after the cast starts.
struct VfxTimelineData {
  std::string vfxPrefab;  // template key
  float triggerTime = 0.0f;
  float duration = 0.0f;  // life time of the spawned effect
  bool dontSetParent = false;
  engine::Vector3 offsetPosition{};

  std::vector<float> OffsetList() const { return {offsetPosition.x, offsetPosition.y, offsetPosition.z}; }
  void SetOffsetList(const std::vector<float>& xyz) { offsetPosition = Vector3FromList(xyz); }
};
ENGINE_JSON_MEMBERS(VfxTimelineData, ENGINE_JSON_FIELD(VfxTimelineData, vfxPrefab),
                    ENGINE_JSON_FIELD(VfxTimelineData, triggerTime), ENGINE_JSON_FIELD(VfxTimelineData, duration),
                    ENGINE_JSON_FIELD(VfxTimelineData, dontSetParent),
                    ::engine::json::Property("offsetPosition", &VfxTimelineData::OffsetList,
                                             &VfxTimelineData::SetOffsetList))

// An ability's identity for the casters' records: unique for the life of the program, a copy gets its own, so
// a record can never be taken over by a new asset that happens to sit where a freed one was.
class AbilityIdentity {
 public:
  AbilityIdentity() : _id(Next()) {}
  AbilityIdentity(const AbilityIdentity&) : _id(Next()) {}
  AbilityIdentity& operator=(const AbilityIdentity&) { return *this; }
  std::uint64_t id() const { return _id; }

 private:
  static std::uint64_t Next();
  std::uint64_t _id;
};

// What a slow took off one target, given back when the slow ends.
struct SlowTargetData {
  float moveSpeed = 0.0f;
  float attackSpeed = 0.0f;
  // The target's final-copy version when taken (ActorController::FinalStatsVersion).
  unsigned version = 0;
};

// A skill's data asset and the cast sequence every skill shares: find the targets, turn to the first, play the
// skill animation, run the effect timeline, wait for the impact moment, put impact effects on the targets and
// hand them to the skill's own effect, OnAnimTimeTrigger.
//
// An asset is shared by every actor that holds it and never changes while a fight runs: whatever a cast has to
// remember (targets, routines, timeline flags, slow records) is the caster's own AbilityRuntime.
class Ability : public std::enable_shared_from_this<Ability> {
 public:
  virtual ~Ability() = default;

  // The key of the casters' working states (AbilityRuntimes).
  std::uint64_t identity() const { return _identity.id(); }

  std::string name = "UnknowAbility";
  std::string skillAnimationStateName;
  bool canUpgrade = false;
  float cooldownTime = 0.0f;
  float activeTime = 0.0f;
  float effectDuration = 0.0f;
  TypeSkill typeSkill = TypeSkill::none;
  ChampClass skillRole = ChampClass::None;
  SkillTargetTypes skillTargetType = SkillTargetTypes::self;
  DamageTypes damageType = DamageTypes::NULL_;
  float abilityDuration = 0.0f;
  float animDelayTimeTrigger = 0.0f;
  float skillDamageMultiplier = 0.5f;
  std::vector<VfxTimelineData> lstVfxTimelines;
  std::vector<VfxEffectData> lstHitVfxTimelines;
  std::vector<VfxEffectData> lstVfxImpacts;
  int initLevel = 1, maxLevel = 2, currentLevel = 1;
  bool lookAtTarget = true;
  std::string impactVfx;  // template key
  float impactVfxDuration = 2.0f;

  // Starts a cast. A new cast by the same actor replaces that actor's running cast routine. A caster that is
  // gone or inactive casts nothing.
  void Activate(const AbilityContext& abilityContext) const;
  // Stops the caster's cast routine and every routine its casts of this ability started.
  void StopAbility(ActorController& caster) const;

  // The skill's own effect at the impact moment, with the targets found then.
  virtual void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const;

 private:
  AbilityIdentity _identity;
};
ENGINE_JSON(Ability, name, skillAnimationStateName, canUpgrade, cooldownTime, activeTime, effectDuration, typeSkill,
            skillRole, skillTargetType, damageType, abilityDuration, animDelayTimeTrigger, skillDamageMultiplier,
            lstVfxTimelines, lstHitVfxTimelines, lstVfxImpacts, initLevel, maxLevel, currentLevel, lookAtTarget,
            impactVfx, impactVfxDuration)
ENGINE_JSON_FAMILY(Ability, "kind")

}  // namespace OrvaneTeam
