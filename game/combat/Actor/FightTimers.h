#pragma once
#include <cstddef>
#include <functional>

namespace OrvaneTeam {

// The fight's one-shot timers that need no routine: one queue ordered by due time, looked at once per fixed
// step, so a thousand pending timers cost one comparison a step instead of a routine each polled in every phase.
// A timer ends where a WaitFixedSeconds started at the same moment would: in the first fixed step whose time
// reaches FixedClock() + seconds, in the step's own systems just before its routines. Timers due in one step
// run in due order, equal ones in the order they were set. A timer that throws is logged; the others still run.
class FightTimers {
 public:
  // `seconds` <= 0 calls at once.
  static void After(float seconds, std::function<void()> call);
  static std::size_t Pending();
  // Runs every timer that is due (the fixed step's turn; tests may call it too).
  static void RunDue();
};

}  // namespace OrvaneTeam
