#pragma once
// The number-suffix table of squad power texts (text asset "NumberSuffixs"), ascending by threshold.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace OrvaneTeam {

struct NumberSuffixEntry {
  std::int64_t threshold = 0;
  std::string suffix;
};
ENGINE_JSON(NumberSuffixEntry, threshold, suffix)

struct NumberSuffixs {
  std::vector<NumberSuffixEntry> suffixes{
      {1000LL, "K"}, {1000000LL, "M"}, {1000000000LL, "B"}, {1000000000000LL, "T"}};
};
ENGINE_JSON(NumberSuffixs, suffixes)

}  // namespace OrvaneTeam
