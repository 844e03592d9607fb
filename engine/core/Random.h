#pragma once
#include <cstdint>

namespace engine {

// The engine's uniform random source. Seeded from the device unless a test seeds it.
class Random {
 public:
  static void InitState(std::uint32_t seed);
  // [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  // [min, max] inclusive.
  static float Range(float min, float max);
  // [0, 1] inclusive.
  static float value();
};

}  // namespace engine
