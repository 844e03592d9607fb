#pragma once
#include "combat/Stats/Stats.h"
#include "engine/json/Json.h"

namespace OrvaneTeam {

// The base statistics of one character (a data asset).
struct CharactorStats {
  OrvaneTeam::Stats Stats;
};
ENGINE_JSON(CharactorStats, Stats)

}  // namespace OrvaneTeam
