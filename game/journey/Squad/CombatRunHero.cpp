/*
 * Forwards what the run asks of a hero to the battle actor held in _actor. Each call looks the
 * actor up again through the reference, so one destroyed between two calls is noticed: health
 * queries then give 0, stat getters hand out the spare _gone, and commands do nothing. SetActor
 * may point the same object at another actor.
 */
#include "journey/Squad/CombatRunHero.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/Health.h"
#include "combat/Animation/ActorAnimator.h"
#include "engine/ui/RectTransform.h"
#include "journey/Events/RaidManager.h"

namespace OrvaneTeam {

void CombatRunHero::SetActor(ActorController* actor) { _actor = engine::Ref<ActorController>(actor); }

float CombatRunHero::CurrentHealth() const {
  const ActorController* actor = _actor.get();
  return actor ? actor->CurrentHealth() : 0.0f;
}

float CombatRunHero::MaxHP() const {
  const ActorController* actor = _actor.get();
  return actor ? actor->MaxHP() : 0.0f;
}

Stats& CombatRunHero::originStats() {
  if (ActorController* actor = _actor.get()) return actor->OriginStats();
  // Reset on each call, so values a caller wrote to the spare stats are dropped at the next read.
  // The three getters share this one object, so their references alias once the actor is gone.
  return _gone = Stats{};
}

Stats& CombatRunHero::gameStats() {
  if (ActorController* actor = _actor.get()) return actor->GameStats();
  return _gone = Stats{};
}

Stats& CombatRunHero::finalStats() {
  if (ActorController* actor = _actor.get()) return actor->FinalStats();
  return _gone = Stats{};
}

void CombatRunHero::InvokeAtkDefChange() {
  if (ActorController* actor = _actor.get()) actor->InvokeAtkDefChange();
}

// An actor without a health component ignores the change too.
void CombatRunHero::ApplyMaxHpChange(float percentageChange) {
  if (ActorController* actor = _actor.get())
    if (Health* health = actor->GetHealth()) health->ApplyMaxHpChange(percentageChange);
}

void CombatRunHero::TakeDamageWithoutAttacker(int damage) {
  if (ActorController* actor = _actor.get()) actor->TakeDamage(damage, DamageTypes::NULL_, nullptr, false, true);
}

void CombatRunHero::TakeHeal(int heal) {
  if (ActorController* actor = _actor.get())
    if (Health* health = actor->GetHealth()) health->TakeHeal(heal, true);
}

void CombatRunHero::ShowStatBars() {
  // The run's shared bar layer; with none, the actor asks the fight's host.
  if (ActorController* actor = _actor.get()) actor->ShowStatBars(RaidManager::HealthPopup.get());
}

void CombatRunHero::LogicLevelUp() {
  if (ActorController* actor = _actor.get()) actor->LogicLevelUp();
}

void CombatRunHero::PlayAnimation(const char* name) {
  if (ActorController* actor = _actor.get())
    if (ActorAnimator* animator = actor->Animator.get()) animator->PlayAnimation(name, 1.0f);
}

}  // namespace OrvaneTeam
