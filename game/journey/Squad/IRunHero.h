#pragma once
#include "combat/Stats/Stats.h"

namespace OrvaneTeam {

// What a run's stat changes, rewards and party level need of one hero of the squad. CombatRunHero provides it
// over a battle actor; tests provide a plain one.
class IRunHero {
 public:
  virtual ~IRunHero() = default;
  // Live values; at most 0 means fallen.
  virtual float CurrentHealth() const = 0;
  virtual float MaxHP() const = 0;
  virtual Stats& originStats() = 0;
  virtual Stats& gameStats() = 0;
  virtual Stats& finalStats() = 0;
  // The attack-or-defence-changed event (the hero's HUD card refreshes).
  virtual void InvokeAtkDefChange() = 0;
  // The health component's maximum-health change by a fraction.
  virtual void ApplyMaxHpChange(float percentageChange) = 0;
  // Damage without defence and without attacker, the bar tweened.
  virtual void TakeDamageWithoutAttacker(int damage) = 0;
  virtual void TakeHeal(int heal) = 0;
  // Puts the hero's bars under the shared health layer.
  virtual void ShowStatBars() = 0;
  virtual void LogicLevelUp() = 0;
  virtual void PlayAnimation(const char* name) = 0;
};

}  // namespace OrvaneTeam
