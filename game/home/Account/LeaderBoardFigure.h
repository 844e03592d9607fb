#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace OrvaneTeam {

// The leaderboard's animated figure: which named animation it plays on which track, and whether it loops.
class LeaderBoardFigure : public engine::Behaviour {
 public:
  std::string currentAnimation;
  int track = -1;
  bool loop = false;
  int timesStarted = 0;

  void SetAnimation(int trackIndex, std::string name, bool looping);
};

}  // namespace OrvaneTeam
