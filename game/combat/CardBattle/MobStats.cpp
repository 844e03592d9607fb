/*
 * Runs an enemy whose currentHealth starts from its Stats record and decides whether it still
 * reacts. Damage and healing change that value, show a floating number and redraw the bar; once it
 * is at 0 or below, both are ignored. The attack is a routine that moves the enemy to a hero,
 * strikes after timed waits and returns it to where it stood.
 */
#include "combat/CardBattle/MobStats.h"

#include <algorithm>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/BattleHost.h"
#include "combat/Actor/IBattleHost.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"

namespace OrvaneTeam {

void MobStats::Start() {
  currentHealth = stats.health;
  currentRage = stats.rage();
  RefreshBar();
}

// A maxHp of 0 or less draws an empty bar instead of dividing by it; 30 health of 120 fills a
// quarter.
void MobStats::RefreshBar() {
  if (engine::Image* bar = hpBar.get())
    bar->SetFillAmount(stats.maxHp > 0 ? static_cast<float>(currentHealth) / static_cast<float>(stats.maxHp) : 0.0f);
}

// Looks the display up on first need and keeps it in textDamage. With no battle host the result
// stays null and the next call tries again, so callers must check it.
IDamageNumberDisplay* MobStats::Numbers() {
  if (!textDamage)
    if (IBattleHost* host = BattleHost::Current()) textDamage = host->DamageNumbers();
  return textDamage;
}

void MobStats::TakeDamage(int damage, DamageTypes type) {
  if (currentHealth <= 0) return;
  if (type == DamageTypes::PHYSICAL || type == DamageTypes::MAGIC) {
    // Defense answers physical hits and magic_defense magic ones: 30 damage against 12 costs 18
    // health.
    int loss = damage - (type == DamageTypes::PHYSICAL ? stats.defense : stats.magic_defense);
    if (loss < 0) loss = 1;
    currentHealth -= loss;
    if (IDamageNumberDisplay* numbers = Numbers())
      numbers->Show(std::to_string(loss), transform().position() + engine::Vector3{0, 1, 0}, "default");
  }
  flashCoeffiction = 0.0f;
  // The tween callbacks hold a reference rather than this, because the enemy may be gone by the
  // time they run.
  engine::Ref<MobStats> self(this);
  engine::Tweens::Scale(transform(), 1.1f, 0.1f).OnComplete([self] {
    if (MobStats* mob = self.get())
      engine::Tweens::Scale(mob->transform(), 1.0f, 0.1f).OnComplete([self] {
        if (MobStats* m = self.get()) m->flashCoeffiction = 1.0f;
      });
  });
  RefreshBar();
  // Chosen after the loss is taken off, so the hit that brings health to 0 plays "Dead" and not
  // "Hurt".
  if (engine::Animator* animator = anim.get()) animator->CrossFade(currentHealth <= 0 ? "Dead" : "Hurt", 0.1f);
}

void MobStats::TakeHeal(int heal) {
  if (currentHealth <= 0) return;
  currentHealth = std::min(currentHealth + heal, stats.health);
  if (IDamageNumberDisplay* numbers = Numbers())
    numbers->Show("<color=#68F19F>" + std::to_string(heal) + "</color>", transform().position() + engine::Vector3{0, 1, 0},
                  "default");
  RefreshBar();
}

engine::Routine MobStats::AttackSequence(std::vector<engine::Ref<ActorController>> targets) {
  ActorController* target = nullptr;
  for (const auto& t : targets)
    if (t && t->CurrentHealth() > 0) {
      target = t.get();
      break;
    }
  if (!target) co_return;
  // The raw pointer serves until the first wait; after that the hero is reached through this
  // reference, since it may be gone.
  engine::Ref<ActorController> targetRef(target);
  // Stored before the first jump, as the transform no longer holds the starting place when the way
  // back begins.
  const engine::Vector3 home = transform().position();
  engine::Tweens::Jump(transform(), target->transform().position() + engine::Vector3{1, 0, 0}, 1.0f, 1, 0.25f);
  co_await engine::WaitForSeconds{0.25f};
  if (engine::Animator* animator = anim.get()) animator->CrossFade("Attack", 0.1f);
  co_await engine::WaitForSeconds{0.5f};
  if (ActorController* hero = targetRef.get()) {
    float damage = static_cast<float>(stats.attack);
    // An attack of 50 with a multiplier of 1.5 deals 75 on a critical hit, before the hero's own
    // TakeDamage handles it.
    if (engine::Random::value() < stats.critChance) damage *= stats.critMultipleDamage;
    hero->TakeDamage(static_cast<int>(damage), DamageTypes::PHYSICAL, nullptr);
  }
  co_await engine::WaitForSeconds{1.0f};
  engine::Tweens::Jump(transform(), home, 1.0f, 1, 0.25f);
  co_await engine::WaitForSeconds{1.5f};
}

}  // namespace OrvaneTeam
