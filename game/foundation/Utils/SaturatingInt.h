#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace OrvaneTeam {

// Counters of the player state come from the save file and the server: a sum past the end of the 32-bit range
// stays at that end instead of overflowing (a wrapped save version or energy count would turn negative).
inline int32_t SaturatingAdd(int32_t value, int64_t by) {
  const int64_t sum = static_cast<int64_t>(value) + std::clamp<int64_t>(by, INT32_MIN * 2LL, INT32_MAX * 2LL);
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace OrvaneTeam
