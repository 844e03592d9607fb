#pragma once

namespace OrvaneTeam {

// Told once a change of game mode is done.
class IOnGameModeLoaded {
 public:
  virtual ~IOnGameModeLoaded() = default;
  virtual void OnGameModeLoaded() = 0;
};

}  // namespace OrvaneTeam
