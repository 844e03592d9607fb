#pragma once

namespace OrvaneTeam {

// The working state of one status-effect entry on one holder: what its application took, so its removal gives
// back exactly that to the same statistic copies, however many holders share the asset.
struct StatusEffectState {
  // Weakening: the defence taken from the final copy and from the game copy.
  int weakDefValue = 0;
  int weakGameDefValue = 0;
  // Blessing: the damage-taken percentages the blessing replaced (final and game copy).
  float previousDamageTaken = 1.0f;
  float previousGameDamageTaken = 1.0f;
  // Set once the application changed the holder, so a removal without one gives nothing back.
  bool applied = false;
};

}  // namespace OrvaneTeam
