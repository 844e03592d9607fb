#pragma once

namespace OrvaneTeam {

class Stats;

// Lowers a copy's maximum health to `newMax` (at least 1) and its health with it when above: a loss of maximum
// health never fells a hero.
void LowerMaxHp(Stats& stats, int newMax);

}  // namespace OrvaneTeam
