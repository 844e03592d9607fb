/*
 * Applies hits, heals and maximum changes to the Stats object given to Init, then shows the result
 * on the bar, as a floating number and through events. A hit runs in a fixed order: critical roll,
 * defence, minimum, rage gain, subtraction, death, display, events. Heals and maximum changes also
 * write to the owner's GameStats(). Without stats, hits, heals and maximum changes do nothing.
 */
#include "combat/Actor/Health.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/BattleHost.h"
#include "combat/Actor/Rage.h"
#include "combat/Stats/Stats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"

namespace OrvaneTeam {

namespace {
constexpr float kRagePerHitTaken = 0.05f;
}

void Health::Init(Stats* stats, ActorController* actor) {
  _stats = stats;
  _player = actor;
  OnHealthChanged.Invoke();
  if (_stats) SetBar(Ratio(_stats->health, _stats->maxHp), false);
}

int Health::CurrentHealth() const { return _stats ? _stats->health : 0; }
int Health::MAXHealth() const { return _stats ? _stats->maxHp : 0; }

// With 100 defence the factor is 1 / 1.95, so a physical hit of 200 takes 102. A type other than
// MAGIC or PHYSICAL keeps factor 1 and ignores both defences.
int Health::DamageAfterDefence(float damage, DamageTypes type, const Stats& defender) {
  float factor = 1.0f;
  if (type == DamageTypes::MAGIC) factor = 1.0f / (1.0f + 0.0095f * static_cast<float>(defender.magic_defense));
  if (type == DamageTypes::PHYSICAL) factor = 1.0f / (1.0f + 0.0095f * static_cast<float>(defender.defense));
  return static_cast<int>(std::floor(factor * damage));
}

void Health::TakeDamage(int damage, DamageTypes type, bool hasTweenHealthBar, int shield, ActorController* attacker,
                        int damageShield) {
  if (!_stats || _stats->health <= 0) return;
  ActorController* owner = _player.get();
  Rage* rage = owner ? owner->GetRage() : nullptr;
  // A blocked hit still feeds rage, shows "0" and fires both events, but leaves before the minimum
  // hit of 1 could apply.
  if (isInvulnerable) {
    if (rage) rage->IncreaseRage(kRagePerHitTaken);
    ShowNumber("0", false);
    OnTakeDamage.Invoke(0);
    OnHealthChanged.Invoke();
    return;
  }
  float amount = static_cast<float>(damage);
  bool critical = false;
  // The critical multiplier is applied before defence, so defence reduces the bonus as well.
  if (attacker) {
    if (engine::Random::value() < attacker->FinalStats().critChance) {
      critical = true;
      amount *= attacker->FinalStats().critMultipleDamage;
    }
  }
  int taken = DamageAfterDefence(amount, type, *_stats);
  // Heavy defence can floor a hit to 0; without a live shield it still costs 1 point, with one it
  // may cost nothing.
  taken = std::max(taken, shield > 0 ? 0 : 1);
  if (rage) rage->IncreaseRage(kRagePerHitTaken);
  _stats->health -= taken;
  if (_stats->health <= 0) {
    // Clamped before PlayerDead, so the death handling and the bar see 0 and not a negative value.
    _stats->health = 0;
    if (owner) owner->PlayerDead();
  }
  ShowNumber(std::to_string(shield > 0 ? damageShield : taken), critical);
  SetBar(Ratio(_stats->health, _stats->maxHp), hasTweenHealthBar);
  OnTakeDamage.Invoke(taken);
  OnHealthChanged.Invoke();
}

// The dead are not healed. Health stops at the maximum, yet the number shown is the full heal,
// including any part above it.
void Health::TakeHeal(int heal, bool hasTweenHealthBar) {
  if (!_stats || _stats->health <= 0) return;
  _stats->health = std::min(_stats->health + heal, _stats->maxHp);
  SetBar(Ratio(_stats->health, _stats->maxHp), hasTweenHealthBar);
  if (ActorController* owner = _player.get()) {
    owner->GameStats().health = _stats->health;
    owner->GameStats().maxHp = _stats->maxHp;
  }
  OnHealthChanged.Invoke();
  ShowNumber("<color=#68F19F>" + std::to_string(heal) + "</color>", false);
}

void Health::ApplyMaxHpChange(float percentageChange) {
  ActorController* owner = _player.get();
  if (!owner || !_stats) return;
  Stats& game = owner->GameStats();
  game.maxHp += static_cast<int>(std::ceil(static_cast<float>(game.maxHp) * percentageChange));
  // Written before the heal below, because TakeHeal clamps to this maximum. At +0.25, a maximum of
  // 1000 becomes 1250 and a health of 500 becomes 625.
  _stats->maxHp = game.maxHp;
  if (percentageChange < 0.0f) {
    // A lowered maximum cuts health only when health reaches the new limit: going from 1000 to 750
    // leaves 600 untouched.
    if (game.health >= game.maxHp) {
      game.health = game.maxHp;
      _stats->health = game.maxHp;
    }
    OnHealthChanged.Invoke();
  } else {
    TakeHeal(static_cast<int>(std::ceil(static_cast<float>(game.health) * percentageChange)), true);
  }
  SetBar(Ratio(game.health, game.maxHp), false);
  OnHealthChanged.Invoke();
}

// Sets health directly, since TakeHeal refuses an actor at 0.
void Health::Revive() {
  if (_stats) _stats->health = _stats->maxHp;
  if (ActorController* owner = _player.get()) owner->GameStats().health = owner->GameStats().maxHp;
  OnRevive.Invoke();
}

void Health::SetBar(float fill, bool tween) {
  engine::Image* bar = hpBar.get();
  if (!bar) return;
  if (tween) {
    engine::Tweens::FillAmount(*bar, fill, 0.4f).SetEase(engine::Ease::OutQuad);
  } else {
    bar->SetFillAmount(fill);
  }
}

void Health::ShowNumber(const std::string& text, bool critical) {
  IBattleHost* host = BattleHost::Current();
  IDamageNumberDisplay* display = host ? host->DamageNumbers() : nullptr;
  if (!display) return;
  display->Show(text, transform().position() + engine::Vector3::up(), critical ? "critical" : "default");
}

}  // namespace OrvaneTeam
