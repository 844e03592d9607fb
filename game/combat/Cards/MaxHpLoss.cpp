/*
 * Floors the maximum first, then caps health by it: 80 of 100 lowered to 60 becomes 60 of 60.
 */
#include "combat/Cards/MaxHpLoss.h"

#include <algorithm>

#include "combat/Stats/Stats.h"

namespace OrvaneTeam {

void LowerMaxHp(Stats& stats, int newMax) {
  stats.maxHp = std::max(newMax, 1);
  stats.health = std::min(stats.health, stats.maxHp);
}

}  // namespace OrvaneTeam
