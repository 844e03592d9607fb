#include "combat/Actor/FixedWait.h"

#include "engine/time/Runtime.h"
#include "engine/time/Time.h"

namespace OrvaneTeam {

double FixedClock() { return engine::Runtime::Instance().fixedTime; }

engine::Routine WaitFixedSeconds(float seconds) {
  const double end = FixedClock() + seconds - 1e-6;
  while (FixedClock() < end) co_await engine::WaitForFixedUpdate{};
}

}  // namespace OrvaneTeam
