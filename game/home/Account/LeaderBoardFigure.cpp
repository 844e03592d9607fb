/*
 * Records the requested animation; timesStarted also counts repeats of the same one.
 */
#include "home/Account/LeaderBoardFigure.h"

namespace OrvaneTeam {

void LeaderBoardFigure::SetAnimation(int trackIndex, std::string name, bool looping) {
  track = trackIndex;
  currentAnimation = std::move(name);
  loop = looping;
  ++timesStarted;
}

}  // namespace OrvaneTeam
