#pragma once
#include <string>

#include "combat/SkillSystem/AbilityContext.h"

namespace OrvaneTeam {

// A skill's data and what casting it does. The concrete damage, support and hero skills derive from it; the
// base cast does nothing, so an actor whose skill has no effect yet still runs its rage and active-skill
// timing.
class Ability {
 public:
  virtual ~Ability() = default;

  std::string abilityName;
  // Seconds of game time before the skill may be cast again.
  float cooldownTime = 0.0f;
  // The animator state the cast plays, when the skill has one.
  std::string skillAnimationStateName;

  // Starts a cast with `context`. A caster that is gone or inactive casts nothing.
  void Activate(const AbilityContext& context);
  int activations() const { return _activations; }

 protected:
  virtual void Cast(const AbilityContext& /*context*/) {}

 private:
  int _activations = 0;
};

}  // namespace OrvaneTeam
