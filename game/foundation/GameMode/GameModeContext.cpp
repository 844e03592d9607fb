/*
 * Hands itself to GameplayMode as the context that hosts mode switches, then registers the
 * listeners found on its own game object; ChangeGameMode is the step of a switch that writes the
 * new mode.
 */
#include "foundation/GameMode/GameModeContext.h"

#include "engine/core/GameObject.h"
#include "foundation/GameMode/GameplayMode.h"

namespace OrvaneTeam {

void GameModeContext::InitContext() {
  GameplayMode::Init(this, GameModes::MainGamePlay);
  _onLoadGameModes = gameObject().GetComponents<IOnLoadGameMode>();
  _onGameModeLoadeds = gameObject().GetComponents<IOnGameModeLoaded>();
  for (IOnLoadGameMode* listener : _onLoadGameModes) GameplayMode::AddHandle(listener);
  for (IOnGameModeLoaded* listener : _onGameModeLoadeds) GameplayMode::AddHandle(listener);
}

engine::Routine GameModeContext::ChangeGameMode(GameModes nextMode) {
  co_await engine::NextFrame{};
  PlayerData::currentGameMode = nextMode;
}

}  // namespace OrvaneTeam
