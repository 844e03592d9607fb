#pragma once
#include "engine/time/Routine.h"

namespace OrvaneTeam {

// The fight's clock: the time of the fixed step running now, or outside a step the time of the last one. A
// wait or a timer started from a rendered frame counts from the step, not from the frame's own time, so its
// end does not depend on where the frame fell between two steps.
double FixedClock();

// Waits `seconds` of game time counted in fixed steps from FixedClock(): it ends inside the first fixed step at
// or past the time, so the fight's timers (cooldowns, taunts, timed bonuses) end on the same step at any frame
// rate and wherever they were started.
engine::Routine WaitFixedSeconds(float seconds);

}  // namespace OrvaneTeam
