#pragma once
#include "engine/time/Routine.h"

namespace OrvaneTeam {

// Waits `seconds` of game time counted in fixed steps: it ends inside the first fixed step at or past the
// time, so the fight's timers (cooldowns, taunts, timed bonuses) end on the same step at any frame rate.
engine::Routine WaitFixedSeconds(float seconds);

}  // namespace OrvaneTeam
