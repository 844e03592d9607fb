#include "combat/Actor/FixedWait.h"

#include "engine/time/Time.h"

namespace OrvaneTeam {

engine::Routine WaitFixedSeconds(float seconds) {
  const double end = engine::Time::timeAsDouble() + seconds - 1e-6;
  while (engine::Time::timeAsDouble() < end) co_await engine::WaitForFixedUpdate{};
}

}  // namespace OrvaneTeam
