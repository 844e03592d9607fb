/*
 * Fills and clears combat records. Copying goes through InitStats with a rate of 1, so a copy
 * follows the same rules as a scaled record: strength values are multiplied, while chances, speeds
 * and ranges are taken over unchanged.
 */
#include "combat/Stats/Stats.h"

#include <algorithm>

namespace OrvaneTeam {

namespace {
// For example, 3 at a rate of 1.5 gives 4.5 and becomes 4. Values above 16777216 may lose their
// last digits in the float, even at a rate of 1.
int32_t Scaled(int32_t value, float rate) {
  // Truncation toward zero of the float product.
  return static_cast<int32_t>(static_cast<float>(value) * rate);
}
}  // namespace

// The unused int tells this constructor apart from the plain copy constructor, which would also
// take over the three flags.
Stats::Stats(const Stats& source, int /*copyTag*/) : Stats() { InitStats(source, 1.0f); }

void Stats::InitStats(const Stats& source, float rate) {
  health = Scaled(source.health, rate);
  // Needs the scaled health from the line above. From health 20 and maxHp 20, a rate of 1.5 gives
  // 30 and 30, and a rate of 0.5 gives 10 and 20.
  maxHp = std::max(source.maxHp, health);

  attack = Scaled(source.attack, rate);
  Def = Scaled(source.Def, rate);
  Shield = Scaled(source.Shield, rate);
  defense = Scaled(source.defense, rate);
  magic_defense = Scaled(source.magic_defense, rate);
  spellDefense = Scaled(source.spellDefense, rate);
  spellDamage = Scaled(source.spellDamage, rate);
  physicDamage = Scaled(source.physicDamage, rate);

  critMultipleDamage = source.critMultipleDamage * rate;
  hpRegen = source.hpRegen * rate;
  healingAmplification = source.healingAmplification * rate;

  rage_ = source.rage_;
  // The cap comes from the source's current rage; its MaxRage is not read.
  MaxRage = source.rage_;

  critChance = source.critChance;
  attackSpeed = source.attackSpeed;
  attackRange = source.attackRange;
  ragePerHit = source.ragePerHit;
  returnDamage = source.returnDamage;
  lifeSteal = source.lifeSteal;
  hasRage = source.hasRage;
  returnAtkPercent = source.returnAtkPercent;
  returnTakeAtkPercent = source.returnTakeAtkPercent;
  HealingPercentage = source.HealingPercentage;
  SpellCrit = source.SpellCrit;
  SpellCritDamage = source.SpellCritDamage;
  moveSpeed = source.moveSpeed;
  damageTakenPercentage = source.damageTakenPercentage;
  cooldownReduction = source.cooldownReduction;
  returnSlowPercentage = source.returnSlowPercentage;

  // A copy of its own: an effect added to one actor's list must not appear on another's.
  if (&source != this) ListStatusEffects = source.ListStatusEffects;
}

// The result differs from a new record: attack is 0 instead of 3, and attackSpeed is 0 instead of
// 1.
void Stats::ResetData() {
  rage_ = 0;
  MaxRage = 0;
  hasRage = false;
  ragePerHit = 0;
  attack = 0;
  spellDamage = 0;
  physicDamage = 0;
  attackSpeed = 0;
  attackRange = 0;
  critChance = 0;
  critMultipleDamage = 0;
  health = 0;
  maxHp = 0;
  hpRegen = 0;
  healingAmplification = 0;
  lifeSteal = 0;
  defense = 0;
  spellDefense = 0;
  damageTakenPercentage = 0;
  returnDamage = 0;
  returnAtkPercent = 0;
  returnTakeAtkPercent = 0;
  moveSpeed = 0;
  cooldownReduction = 0;
  ListStatusEffects = {};
  Def = 0;
  Shield = 0;
  HealingPercentage = 0;
  SpellCrit = 0;
  SpellCritDamage = 0;
  magic_defense = 0;
}

}  // namespace OrvaneTeam
