#include "combat/Actor/FixedWait.h"

#include "engine/time/Runtime.h"
#include "engine/time/Time.h"

namespace OrvaneTeam {

namespace {
// Resumed in the routines' turn of the first fixed step whose time has reached `until`; the scheduler checks
// the time, so the waiting routine is not resumed at every step before it.
struct WaitForFixedTime {
  double until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(engine::Routine::Handle h) const {
    engine::detail::SetRoutineWait(h, engine::detail::RoutineWait::FixedUpdate, until, {});
  }
  void await_resume() const noexcept {}
};
}  // namespace

double FixedClock() { return engine::Runtime::Instance().fixedTime; }

engine::Routine WaitFixedSeconds(float seconds) {
  const double end = FixedClock() + seconds - 1e-6;
  if (FixedClock() < end) co_await WaitForFixedTime{end};
}

}  // namespace OrvaneTeam
