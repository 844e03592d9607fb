/*
 * Draws all random numbers from one shared Mersenne Twister, so InitState makes the whole sequence
 * repeatable until the reset hook reseeds it.
 */
#include "engine/core/Random.h"

#include <random>

#include "engine/core/StaticRegistry.h"

namespace engine {
namespace {
std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}
StaticResetHook resetHook{[] { Generator().seed(std::random_device{}()); }};
}  // namespace

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // This distribution includes its upper bound, hence the minus one: Range(0, 3) yields 0, 1 or 2.
  // The check above keeps the bounds in order.
  std::uniform_int_distribution<int> d(min, maxExclusive - 1);
  return d(Generator());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  float t = value();
  return min + (max - min) * t;
}

float Random::value() {
  // 24 bits give every representable step of [0, 1] in single precision, both ends included.
  return static_cast<float>(Generator()() >> 8) / static_cast<float>((1u << 24) - 1);
}

}  // namespace engine
