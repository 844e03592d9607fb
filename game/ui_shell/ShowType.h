#pragma once
#include <cstdint>

namespace OrvaneTeam {

// How Show treats the panel on top of the stack.
enum class ShowType : int32_t {
  DissmissCurrent = 0,      // top hidden and moved to the cache; new panel on top
  PauseCurrent = 1,         // top hidden, stays on the stack; new panel on top
  KeepCurrent = 2,          // top untouched; new panel on top
  Duplicate = 3,            // top untouched; an open panel of the type is cloned
  KeepTopPanel = 4,         // new panel goes directly below the current top
  CreateNewFirstIndex = 5,  // new panel at the bottom; never taken from the cache
};

}  // namespace OrvaneTeam
