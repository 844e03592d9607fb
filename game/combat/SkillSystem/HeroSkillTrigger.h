#pragma once
#include <functional>
#include <string>
#include <vector>

#include "combat/SkillSystem/SkillActive/SkillObjects/IOnBulletTrigger.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/IOnEffectRegionApplier.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/IOnMeleeTrigger.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace OrvaneTeam {

class AbilityRuntime;
class ActorController;
class HeroSkill;

// One caster's handler for one hero skill, on the caster's object: the strike, homing and region objects call it
// back, and it hands each call to the skill with the caster's working state. It also holds the skill's pending
// lifts (the end of a slow, a freeze, a shield): each runs once, on time, on the fixed step. When the caster
// leaves the fight first, its lifts move to their targets, which run them on time; a target that is gone or
// inactive gets them at once. So a lift is never lost with its caster.
class HeroSkillTrigger : public engine::Behaviour,
                         public IOnMeleeTrigger,
                         public IOnBulletTrigger,
                         public IOnEffectRegionApplier {
 public:
  using Undo = std::function<void()>;
  using Over = std::function<bool()>;

  void Bind(const HeroSkill& skill, AbilityRuntime& cast);

  void OnTriggerTarget(ActorController* actor) override;
  void OnEnterEffectRegion(ActorController* actor, float timePassed) override;
  void OnExitEffectRegion(ActorController* actor) override;

  // Runs `undo` after `seconds` of fight time, or earlier on the first step where `over` holds. A lift under
  // the same key replaces the pending one, which then never runs (the newer cast owns the target's state).
  // `undo` must not rely on the caster: it may run after the caster is gone.
  // `runner` takes the lift over when the caster leaves first (the target, or the object the lift ends).
  void LiftLater(std::string key, engine::Behaviour* runner, float seconds, Undo undo, Over over = {});
  // Drops a pending lift without running it; true when there was one.
  bool CancelLift(const std::string& key);
  bool HasLift(const std::string& key) const;
  int pendingLifts() const { return static_cast<int>(_lifts.size()); }

  void FixedUpdate() override;
  void OnDisable() override;

 private:
  struct Lift {
    std::string key;
    engine::Ref<engine::Behaviour> runner;
    float left = 0.0f;
    Undo undo;
    Over over;
  };

  const HeroSkill* _skill = nullptr;
  AbilityRuntime* _cast = nullptr;
  std::vector<Lift> _lifts;
};

}  // namespace OrvaneTeam
