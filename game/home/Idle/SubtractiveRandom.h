#pragma once
#include <array>
#include <cstdint>

namespace OrvaneTeam {

// Knuth's subtractive generator with the platform's seeding and draws, so a seed gives the same sequence as the
// client it stands in for: the idle preview must repeat its numbers for one claim period.
class SubtractiveRandom {
 public:
  explicit SubtractiveRandom(int32_t seed);

  // A uniform integer from minValue to maxValue - 1; minValue when the bounds are equal. The bounds are taken in
  // ascending order, so a reversed pair still draws between them.
  int32_t Next(int32_t minValue, int32_t maxValue);
  // The raw sample, 0 to 2^31 - 2.
  int32_t InternalSample();
  // A double in [0, 1).
  double Sample();

 private:
  double SampleForLargeRange();

  std::array<int32_t, 56> _seedArray{};
  int _inext = 0;
  int _inextp = 21;
};

}  // namespace OrvaneTeam
