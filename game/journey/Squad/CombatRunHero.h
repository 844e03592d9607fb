#pragma once
#include "engine/core/Object.h"
#include "journey/Squad/IRunHero.h"

namespace OrvaneTeam {

class ActorController;

// One battle actor of the squad as the run sees it. The actor's own operations do the work; a destroyed actor
// reads as fallen and ignores every change.
class CombatRunHero : public IRunHero {
 public:
  void SetActor(ActorController* actor);
  ActorController* Actor() const { return _actor.get(); }

  float CurrentHealth() const override;
  float MaxHP() const override;
  Stats& originStats() override;
  Stats& gameStats() override;
  Stats& finalStats() override;
  void InvokeAtkDefChange() override;
  void ApplyMaxHpChange(float percentageChange) override;
  void TakeDamageWithoutAttacker(int damage) override;
  void TakeHeal(int heal) override;
  void ShowStatBars() override;
  void LogicLevelUp() override;
  void PlayAnimation(const char* name) override;

 private:
  engine::Ref<ActorController> _actor;
  // What a destroyed actor's stats read as, so a caller never holds a dangling reference.
  Stats _gone;
};

}  // namespace OrvaneTeam
