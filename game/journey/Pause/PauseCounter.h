#pragma once
#include <cstddef>

namespace OrvaneTeam {

// The run's pause shared by every screen that stops the game (the skill choice, the pause menu, the events
// that open the choice). Each pauser is counted once, by identity: the game stops at the first hold and its
// speed returns only when the last holder lets go, so closing one screen never resumes the game under
// another that is still open.
class PauseCounter {
 public:
  // Counts `owner` as a pauser (again: no change); the first holder pauses the game.
  static void Hold(const void* owner);
  // Lets `owner` go (not holding: no change); the last one resumes the game at its last speed.
  static void Release(const void* owner);
  // Lets every holder go and resumes the game (leaving the run).
  static void ReleaseAll();
  static bool IsHeld(const void* owner);
  static std::size_t Holders();
};

}  // namespace OrvaneTeam
