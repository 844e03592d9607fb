#pragma once
#include <cstddef>

namespace OrvaneTeam {

// What the journey-dependent backgrounds read of the player state.
struct BackgroundLevel {
  // The saved journey level; 1 (logged) before a player state exists.
  static int JourneyLevel();
  // value modulo count (count > 0), raised to 0 when negative.
  static std::size_t TextureIndex(int value, std::size_t count);
};

}  // namespace OrvaneTeam
