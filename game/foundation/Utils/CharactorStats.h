#pragma once
// The base stats of one character, as a data asset; the character stats manager maps each CharacterName to one.
#include "combat/Stats/Stats.h"
#include "engine/json/JsonRecord.h"

namespace OrvaneTeam {

struct CharactorStats {
  ::OrvaneTeam::Stats Stats;
};
ENGINE_JSON(CharactorStats, Stats)

}  // namespace OrvaneTeam
