#pragma once
#include <cstdint>
#include <vector>

#include "combat/Stats/CharacterName.h"
#include "engine/json/Json.h"

namespace OrvaneTeam {

// An actor's combat statistics. The same record is the base-stat table entry, the formation slot's copy and
// the server's hero statistics; its JSON keys are the member names, `rage` last.
class Stats {
 public:
  Stats() = default;
  // The defaults, then InitStats(source, 1).
  explicit Stats(const Stats& source, int /*copyTag*/);
  Stats(const Stats&) = default;
  Stats& operator=(const Stats&) = default;

  static Stats CopyOf(const Stats& source) { return Stats(source, 0); }

  // Fills this record from `source`, scaling the strength values by `monterStrengthRate`. The flags
  // hasReturnAtk, hasReturnSlow and isSlowing keep this record's own values; the status-effect list is copied.
  void InitStats(const Stats& source, float monterStrengthRate);
  // Zero for every number except returnSlowPercentage, no rage, a new empty status-effect list; the
  // reflection and slow flags stay.
  void ResetData();

  int32_t rage() const { return rage_; }
  void SetRage(int32_t value) { rage_ = value; }

  // RAGE CONFIG
  int32_t MaxRage = 0;
  bool hasRage = false;
  int32_t ragePerHit = 25;
  // ATK CONFIG
  int32_t attack = 3;
  int32_t spellDamage = 0;
  int32_t physicDamage = 0;
  float attackSpeed = 1.0f;
  float attackRange = 1.0f;
  // CRIT CONFIG
  float critChance = 0.1f;
  float critMultipleDamage = 1.5f;
  // HP CONFIG
  int32_t health = 20;
  int32_t maxHp = 20;
  float hpRegen = 0.0f;
  float healingAmplification = 0.0f;
  int32_t lifeSteal = 0;
  // DEF CONFIG
  int32_t defense = 1;
  int32_t spellDefense = 0;
  float damageTakenPercentage = 1.0f;
  bool hasReturnAtk = false;
  // RETURN ATK CONFIG
  int32_t returnDamage = 0;
  float returnAtkPercent = 100.0f;
  float returnTakeAtkPercent = 0.0f;
  bool hasReturnSlow = false;
  // RETURN SLOW CONFIG
  float returnSlowPercentage = 0.0f;
  // OTHER CONFIG
  float moveSpeed = 1.0f;
  bool isSlowing = false;
  float cooldownReduction = 0.0f;
  std::vector<EffectsType> ListStatusEffects;
  int32_t Def = 1;
  int32_t Shield = 0;
  int32_t HealingPercentage = 0;
  int32_t SpellCrit = 0;
  int32_t SpellCritDamage = 0;
  int32_t magic_defense = 1;

 private:
  int32_t rage_ = 100;
};

ENGINE_JSON_MEMBERS(Stats, ENGINE_JSON_FIELD(Stats, MaxRage), ENGINE_JSON_FIELD(Stats, hasRage),
                    ENGINE_JSON_FIELD(Stats, ragePerHit), ENGINE_JSON_FIELD(Stats, attack),
                    ENGINE_JSON_FIELD(Stats, spellDamage), ENGINE_JSON_FIELD(Stats, physicDamage),
                    ENGINE_JSON_FIELD(Stats, attackSpeed), ENGINE_JSON_FIELD(Stats, attackRange),
                    ENGINE_JSON_FIELD(Stats, critChance), ENGINE_JSON_FIELD(Stats, critMultipleDamage),
                    ENGINE_JSON_FIELD(Stats, health), ENGINE_JSON_FIELD(Stats, maxHp),
                    ENGINE_JSON_FIELD(Stats, hpRegen), ENGINE_JSON_FIELD(Stats, healingAmplification),
                    ENGINE_JSON_FIELD(Stats, lifeSteal), ENGINE_JSON_FIELD(Stats, defense),
                    ENGINE_JSON_FIELD(Stats, spellDefense), ENGINE_JSON_FIELD(Stats, damageTakenPercentage),
                    ENGINE_JSON_FIELD(Stats, hasReturnAtk), ENGINE_JSON_FIELD(Stats, returnDamage),
                    ENGINE_JSON_FIELD(Stats, returnAtkPercent), ENGINE_JSON_FIELD(Stats, returnTakeAtkPercent),
                    ENGINE_JSON_FIELD(Stats, hasReturnSlow), ENGINE_JSON_FIELD(Stats, returnSlowPercentage),
                    ENGINE_JSON_FIELD(Stats, moveSpeed), ENGINE_JSON_FIELD(Stats, isSlowing),
                    ENGINE_JSON_FIELD(Stats, cooldownReduction), ENGINE_JSON_FIELD(Stats, ListStatusEffects),
                    ENGINE_JSON_FIELD(Stats, Def), ENGINE_JSON_FIELD(Stats, Shield),
                    ENGINE_JSON_FIELD(Stats, HealingPercentage), ENGINE_JSON_FIELD(Stats, SpellCrit),
                    ENGINE_JSON_FIELD(Stats, SpellCritDamage), ENGINE_JSON_FIELD(Stats, magic_defense),
                    ::engine::json::Property("rage", &Stats::rage, &Stats::SetRage))

}  // namespace OrvaneTeam
