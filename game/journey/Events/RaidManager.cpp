/*
 * Turns the hub's journey events into stat changes on the squad. Start subscribes the handlers and
 * OnDestroy removes them, with `_listening` recording whether there is anything to remove. The
 * wheel, chest and tower handlers translate their arguments into calls on the shared methods,
 * where a stat change is a signed fraction such as 0.1 for +10 %. Those methods reach the heroes
 * through ForEachHero, while experience goes to the level system.
 */
#include "journey/Events/RaidManager.h"

#include <cmath>

#include "engine/core/Find.h"
#include "engine/log/Debug.h"
#include "engine/ui/RectTransform.h"
#include "journey/Events/CustomEventSystem.h"
#include "journey/Events/EventsManager.h"
#include "journey/LevelSystem/LevelManager.h"
#include "journey/Squad/RunSquad.h"
#include "ui_shell/Sound/SoundManager.h"

namespace OrvaneTeam {

engine::Ref<engine::RectTransform> RaidManager::HealthPopup;

// In the default rounding mode a tie goes to the even neighbour: 5 × 0.5 = 2.5 gives 2, and 7 ×
// 0.5 = 3.5 gives 4.
int32_t RaidManager::RoundedShare(float value, float fraction) {
  const float product = value * fraction;
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(product)));
}

// The conversion to float comes first, so a value above 16,777,216 may lose its last digit before
// the product is taken.
int32_t RaidManager::RoundedShare(int32_t value, float fraction) {
  return RoundedShare(static_cast<float>(value), fraction);
}

void RaidManager::Start() {
  // A squad that is already assigned is kept; the scene is searched only when the reference is
  // empty.
  if (!playerControl) playerControl = engine::FindObjectOfType<RunSquad>();
  if (SoundManager* sound = SoundManager::GetInstance()) sound->PlayMusic("BattleMusic", true);
  // Without a hub nothing is subscribed and `_listening` stays false, so OnDestroy has nothing to
  // undo.
  if (CustomEventSystem* hub = CustomEventSystem::GetInstance()) {
    hub->onEndEvent += engine::Delegate<>(this, &RaidManager::MoveToNextRoom);
    hub->onFortuneWheelApply += engine::Delegate<FortuneWheelAdjustTypes, float, FortuneWheelAttribute,
                                                 std::function<void()>>(this, &RaidManager::FortuneWheelApply);
    hub->onFortuneChestApply += engine::Delegate<FortuneChestAdjustTypes, FortuneChestBuffLevels,
                                                 FortuneChestAttribute, int>(this, &RaidManager::FortuneChestApply);
    hub->onArcaneTowerApply += engine::Delegate<bool>(this, &RaidManager::ArcaneTowerApply);
    hub->onShowStatBars += engine::Delegate<>(this, &RaidManager::ShowStatBars);
    hub->onModifyHealthTween += engine::Delegate<float>(this, &RaidManager::ModifyHealthTween);
    _listening = true;
  }
  HealthPopup = healbarCanvas;
}

void RaidManager::OnDestroy() {
  // The removals mirror the additions in Start, each naming the same object and method. A handler
  // added there needs its line here as well, or the hub keeps a delegate to a destroyed object.
  CustomEventSystem* hub = CustomEventSystem::GetInstance();
  if (!_listening || hub == nullptr) return;
  hub->onEndEvent -= engine::Delegate<>(this, &RaidManager::MoveToNextRoom);
  hub->onFortuneWheelApply -= engine::Delegate<FortuneWheelAdjustTypes, float, FortuneWheelAttribute,
                                               std::function<void()>>(this, &RaidManager::FortuneWheelApply);
  hub->onFortuneChestApply -= engine::Delegate<FortuneChestAdjustTypes, FortuneChestBuffLevels,
                                               FortuneChestAttribute, int>(this, &RaidManager::FortuneChestApply);
  hub->onArcaneTowerApply -= engine::Delegate<bool>(this, &RaidManager::ArcaneTowerApply);
  hub->onShowStatBars -= engine::Delegate<>(this, &RaidManager::ShowStatBars);
  hub->onModifyHealthTween -= engine::Delegate<float>(this, &RaidManager::ModifyHealthTween);
  _listening = false;
}

// The squad is told to move before the run driver. Start does not look up `eventsManager` as it
// does the squad, so with that reference unset only the squad moves.
void RaidManager::MoveToNextRoom() {
  if (RunSquad* squad = playerControl.get()) squad->Move(1);
  if (EventsManager* events = eventsManager.get()) events->Move();
}

namespace {
// Takes care of a missing squad and of null heroes, so the callers test neither.
template <class F>
void ForEachHero(RunSquad* squad, F&& f) {
  if (squad == nullptr) return;
  for (IRunHero* hero : squad->Heroes())
    if (hero != nullptr) f(*hero);
}
}  // namespace

// The share is taken from `originStats`, so repeated changes add up instead of compounding: with
// an origin attack of 200, two changes of +5 % add 10 each, 20 in all. A negative fraction
// subtracts in the same way.
void RaidManager::ApplyAttackChange(float p) {
  ForEachHero(playerControl.get(), [p](IRunHero& hero) {
    // Exactly 0 health passes this test, unlike the one in ModifyHealthTween.
    if (hero.CurrentHealth() < 0) return;
    hero.gameStats().attack += RoundedShare(hero.originStats().attack, p);
    // The final value is overwritten, not added to, and this comes before the notification so that
    // whatever reacts to it reads the new attack.
    hero.finalStats().attack = hero.gameStats().attack;
    hero.InvokeAtkDefChange();
  });
  engine::Debug::Log("apply atk change");
}

// Works on the origin value as ApplyAttackChange does: an origin defense of 80 with p = -0.1 loses
// 8.
void RaidManager::ApplyDefenseChange(float p) {
  ForEachHero(playerControl.get(), [p](IRunHero& hero) {
    if (hero.CurrentHealth() < 0) return;
    hero.gameStats().defense += RoundedShare(hero.originStats().defense, p);
    hero.finalStats().defense = hero.gameStats().defense;
    hero.InvokeAtkDefChange();
  });
  engine::Debug::Log("apply def change");
}

// The fraction is passed on unrounded, since here the hero's own method does the sum.
void RaidManager::ApplyMaxHpChange(float p) {
  ShowStatBars();
  ForEachHero(playerControl.get(), [p](IRunHero& hero) {
    if (hero.CurrentHealth() >= 0) hero.ApplyMaxHpChange(p);
  });
}

// The fraction is of maximum health, not of current health: at 1000 maximum, p = -0.15 deals 150
// damage and p = 0.1 heals 100. Negating p keeps the damage amount positive, and p = 0 takes the
// damage branch with 0 points.
void RaidManager::ModifyHealthTween(float p) {
  ShowStatBars();
  ForEachHero(playerControl.get(), [p](IRunHero& hero) {
    // A hero at 0 health is left out, so a heal from here does not bring one back.
    if (hero.CurrentHealth() <= 0) return;
    if (p <= 0)
      hero.TakeDamageWithoutAttacker(RoundedShare(hero.MaxHP(), -p));
    else
      hero.TakeHeal(RoundedShare(hero.MaxHP(), p));
  });
  engine::Debug::Log("apply hp change");
}

void RaidManager::ApplyExpChange(int exp) {
  if (LevelManager* levels = LevelManager::GetInstance()) levels->levelSystem.AddExperience(exp);
  engine::Debug::Log("apply exp change");
}

void RaidManager::ShowStatBars() {
  ForEachHero(playerControl.get(), [](IRunHero& hero) {
    if (hero.CurrentHealth() > 0) hero.ShowStatBars();
  });
}

// The adjust type is ignored: a loss has to arrive as a negative amount.
void RaidManager::FortuneWheelApply(FortuneWheelAdjustTypes, float amount, FortuneWheelAttribute attribute,
                                    std::function<void()> onCommonSkill) {
  engine::Debug::Log("ADJUST AMOUNT: " + std::to_string(amount));
  switch (attribute) {
    case FortuneWheelAttribute::atk: ApplyAttackChange(amount); break;
    case FortuneWheelAttribute::hp: ModifyHealthTween(amount); break;
    case FortuneWheelAttribute::maxHp: ApplyMaxHpChange(amount); break;
    case FortuneWheelAttribute::def: ApplyDefenseChange(amount); break;
    // For xp the amount means whole points, not a fraction: 30.0 gives 30 experience, while 0.3
    // would round to 0.
    case FortuneWheelAttribute::xp:
      ApplyExpChange(static_cast<int>(std::nearbyint(static_cast<double>(amount))));
      break;
    case FortuneWheelAttribute::commonSkill:
      // Calling an empty std::function throws, hence the test.
      if (onCommonSkill) onCommonSkill();
      break;
    default: engine::Debug::LogWarning("Unknown attribute type."); break;
  }
}

// The level sets the size and the type sets the sign: mid with debuff gives 10 / 100 = 0.1, then
// -0.1. Experience bypasses both, so `exp` is added as given even for a debuff.
void RaidManager::FortuneChestApply(FortuneChestAdjustTypes adjustTypes, FortuneChestBuffLevels buffLevels,
                                    FortuneChestAttribute attribute, int exp) {
  float percentage = 0;
  switch (buffLevels) {
    case FortuneChestBuffLevels::low: percentage = 5; break;
    case FortuneChestBuffLevels::mid: percentage = 10; break;
    case FortuneChestBuffLevels::high: percentage = 15; break;
  }
  float p = percentage / 100.0f;
  if (adjustTypes == FortuneChestAdjustTypes::debuff) p = -p;
  switch (attribute) {
    case FortuneChestAttribute::atk: ApplyAttackChange(p); break;
    case FortuneChestAttribute::hp: ModifyHealthTween(p); break;
    case FortuneChestAttribute::maxHp: ApplyMaxHpChange(p); break;
    case FortuneChestAttribute::def: ApplyDefenseChange(p); break;
    case FortuneChestAttribute::exp: ApplyExpChange(exp); break;
    default: engine::Debug::LogError("Unknown attribute type."); break;
  }
}

// With an origin attack of 200, the branch without a callout adds 30 attack; the other adds 20 and
// raises maximum health too.
void RaidManager::ArcaneTowerApply(bool hasCallout) {
  if (!hasCallout) {
    ApplyAttackChange(0.15f);
    return;
  }
  ApplyAttackChange(0.1f);
  ApplyMaxHpChange(0.1f);
}

}  // namespace OrvaneTeam
