#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/GameMode/IGameContext.h"
#include "foundation/GameMode/IOnGameModeLoaded.h"
#include "foundation/GameMode/IOnLoadGameMode.h"

namespace OrvaneTeam {

// Hosts the game-mode switch: sets the starting mode and registers the mode listeners of its own object.
class GameModeContext : public engine::Behaviour, public IGameContext {
 public:
  std::vector<IOnLoadGameMode*> _onLoadGameModes;
  std::vector<IOnGameModeLoaded*> _onGameModeLoadeds;

  void OnStartContext() override {}
  void InitContext() override;
  // One frame, then the mode is set.
  engine::Routine ChangeGameMode(GameModes nextMode);
};

}  // namespace OrvaneTeam
