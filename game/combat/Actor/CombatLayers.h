#pragma once
#include <cstdint>

namespace OrvaneTeam {

// The physics layers of the fights: heroes on "Player", monsters and bosses on "Enemy", the run-away markers on
// "Corner". Each is named on first use.
struct CombatLayers {
  static int Player();
  static int Enemy();
  static int Corner();
  static std::uint32_t Mask(int layer) { return layer >= 0 ? (1u << layer) : 0u; }
};

}  // namespace OrvaneTeam
