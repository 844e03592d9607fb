#pragma once
#include <string>

#include "backend/Records/HeroSlotRecords.h"

namespace OrvaneTeam {

// Writes an accepted star-up or star-down answer: the owned heroes, then the formation slots; then the detail
// screen shows the hero again, found by its id (it closes when the answer no longer holds the hero), the roster
// and the home squad are rebuilt. False when the slots could not be written (the heroes are written already).
class StarAnswer {
 public:
  static bool Apply(const HeroSlotAndCharacterData& data, const std::string& heroId);
};

}  // namespace OrvaneTeam
