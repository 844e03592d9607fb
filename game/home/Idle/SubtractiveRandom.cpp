/*
 * Produces repeatable pseudo-random numbers from a table of 55 values. The constructor fills and
 * mixes the table from the seed; each sample then subtracts one entry from another and writes the
 * result back. Callers must keep the order and number of draws to repeat a sequence, and a Next
 * over a range wider than MBIG takes two samples instead of one.
 */
#include "home/Idle/SubtractiveRandom.h"

#include <cstdlib>
#include <limits>
#include <utility>

namespace OrvaneTeam {
namespace {

constexpr int32_t MBIG = std::numeric_limits<int32_t>::max();
constexpr int32_t MSEED = 161803398;

// The generator's arithmetic wraps at 32 bits like the original's unchecked integers; a negative seed entry (any
// seed above MSEED) makes the first mixing pass overflow.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

}  // namespace

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
  // The absolute value of the smallest integer does not fit in 32 bits, so MBIG replaces it. Seeds
  // that differ only in sign give the same sequence.
  const int32_t subtraction = seed == std::numeric_limits<int32_t>::min() ? MBIG : std::abs(seed);
  int32_t mj = Wrap(int64_t{MSEED} - subtraction);
  _seedArray[55] = mj;
  int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no divisor, so the indices 21, 42, 8, 29 and so on reach each of 1 to 54
    // once. Index 55 is already set and index 0 stays unused.
    const int ii = (21 * i) % 55;
    _seedArray[ii] = mk;
    mk = Wrap(int64_t{mj} - mk);
    if (mk < 0) mk = Wrap(int64_t{mk} + MBIG);
    mj = _seedArray[ii];
  }
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      // The partner index stays within 1 to 55: i = 1 uses entry 32 and i = 25 uses entry 1.
      _seedArray[i] = Wrap(int64_t{_seedArray[i]} - _seedArray[1 + (i + 30) % 55]);
      if (_seedArray[i] < 0) _seedArray[i] = Wrap(int64_t{_seedArray[i]} + MBIG);
    }
  }
}

int32_t SubtractiveRandom::InternalSample() {
  int locINext = _inext + 1;
  int locINextp = _inextp + 1;
  // Both positions run from 1 to 55 and wrap to 1, skipping the unused entry 0.
  if (locINext >= 56) locINext = 1;
  if (locINextp >= 56) locINextp = 1;
  int32_t retVal = Wrap(int64_t{_seedArray[locINext]} - _seedArray[locINextp]);
  // Keeps the sample below MBIG, which in turn keeps Sample below 1.
  if (retVal == MBIG) --retVal;
  if (retVal < 0) retVal = Wrap(int64_t{retVal} + MBIG);
  _seedArray[locINext] = retVal;
  _inext = locINext;
  _inextp = locINextp;
  return retVal;
}

double SubtractiveRandom::Sample() { return InternalSample() * (1.0 / MBIG); }

double SubtractiveRandom::SampleForLargeRange() {
  int32_t result = InternalSample();
  // The second sample's parity picks the sign, giving -(MBIG - 1) to MBIG - 1. Adding MBIG - 1 and
  // dividing by 2 * MBIG - 1 maps that to at least 0 and below 1.
  if (InternalSample() % 2 == 0) result = -result;
  double d = result;
  d += (MBIG - 1);
  d /= 2.0 * static_cast<uint32_t>(MBIG) - 1;
  return d;
}

int32_t SubtractiveRandom::Next(int32_t minValue, int32_t maxValue) {
  if (minValue > maxValue) std::swap(minValue, maxValue);
  // The width needs 64 bits: from -2000000000 to 2000000000 it is 4000000000. For narrow ranges
  // one sample is enough, as in Next(0, 3), where a sample of 0.5 gives 1.5 and is cut to 1.
  const int64_t range = int64_t{maxValue} - minValue;
  if (range <= MBIG) return static_cast<int32_t>(Sample() * static_cast<double>(range)) + minValue;
  return static_cast<int32_t>(static_cast<int64_t>(SampleForLargeRange() * static_cast<double>(range)) + minValue);
}

}  // namespace OrvaneTeam
