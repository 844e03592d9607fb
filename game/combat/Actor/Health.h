#pragma once
#include <string>

#include "combat/Stats/CharacterName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace OrvaneTeam {

class ActorController;
class Stats;

// Hit points of a battle actor: the damage formula (defence, critical hits, the minimum hit), heals, maximum
// changes, revival, the HP bar and the floating numbers.
class Health : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> hpBar;
  engine::Event<> OnHealthChanged;
  engine::Event<int> OnTakeDamage;
  engine::Event<> OnRevive;
  // While true, hits take nothing.
  bool isInvulnerable = false;

  void Init(Stats* stats, ActorController* actor);
  // One hit after the actor's reduction, reflection and shield: `shield` is the live shield left, damageShield
  // the hit before the shield; attacker may be none (never critical then).
  void TakeDamage(int damage, DamageTypes type, bool hasTweenHealthBar, int shield, ActorController* attacker,
                  int damageShield);
  void TakeHeal(int heal, bool hasTweenHealthBar);
  void ApplyMaxHpChange(float percentageChange);
  void Revive();
  void InvokeHpChange() { OnHealthChanged.Invoke(); }

  int CurrentHealth() const;
  int MAXHealth() const;

  // Hit points a hit of `damage` takes from `defender`, before the minimum: the defence factor of `type` times
  // the (critical) damage, floored.
  static int DamageAfterDefence(float damage, DamageTypes type, const Stats& defender);

 private:
  void SetBar(float fill, bool tween);
  void ShowNumber(const std::string& text, bool critical);
  static float Ratio(int value, int maximum) { return maximum > 0 ? static_cast<float>(value) / maximum : 0.0f; }

  Stats* _stats = nullptr;
  engine::Ref<ActorController> _player;
};

}  // namespace OrvaneTeam
