#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/Utils/NumberSuffixs.h"

namespace OrvaneTeam {

class NumberFormatter {
 public:
  // 999 -> "999", 1234 -> "1.23K", 2345678 -> "2.35M" with the default table; plain decimal without a table
  // or below its first threshold.
  static std::string Format(std::int64_t number);
  // Loads the table from the text asset "NumberSuffixs" unless it is set; a missing or damaged asset leaves
  // no table (logged once).
  static void LoadConfig();
  // Replaces the table (tests, tools); nullopt forgets it so the next Format loads it again.
  static void SetConfig(std::optional<NumberSuffixs> config);
};

}  // namespace OrvaneTeam
