#pragma once
#include <memory>

#include "combat/Actor/BattleState.h"
#include "combat/Stats/CharacterName.h"

namespace OrvaneTeam {

class Ability;
class ActorController;
class IRunHero;

// What the skill choice and the campfire need of a squad hero beyond the run's seam: who it is, its active
// skill, the revive and where it stands. A battle actor of the squad provides it through its CombatRunHero;
// test heroes implement it next to IRunHero.
class IChoiceHero {
 public:
  virtual ~IChoiceHero() = default;
  virtual CharacterName characterName() const = 0;
  virtual ChampClass champClass() const = 0;
  virtual bool HasAbilityHolder() const = 0;
  // The hero's first ability; none when it has none.
  virtual std::shared_ptr<const Ability> FirstAbility() const = 0;
  virtual bool HasMaxLevelAbility() const = 0;
  virtual void AddActiveAbility(std::shared_ptr<const Ability> ability) = 0;
  virtual void Revive() = 0;
  virtual BattleState battleState() const = 0;
  // The battle actor the catalogue's cards act on; none for a hero without one.
  virtual ActorController* Actor() const { return nullptr; }

  // The choice view of a squad entry: the entry itself when it implements this, the actor behind a
  // CombatRunHero, or none. Valid for the caller's frame only.
  static IChoiceHero* Of(IRunHero* hero);
};

}  // namespace OrvaneTeam
