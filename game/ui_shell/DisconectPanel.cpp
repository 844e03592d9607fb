#include "ui_shell/DisconectPanel.h"

#include "engine/core/Application.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataStorage.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

void DisconectPanel::OnEnable() {
  if (!_closeBtn) return;
  // Once per panel however often it is shown: one tap restarts once.
  _closeBtn->onClick().RemoveListener(engine::Delegate<>(this, &DisconectPanel::OnCloseButtonClicked));
  _closeBtn->onClick().AddListener(engine::Delegate<>(this, &DisconectPanel::OnCloseButtonClicked));
}

void DisconectPanel::OnDestroy() {
  if (_closeBtn) _closeBtn->onClick().RemoveListener(engine::Delegate<>(this, &DisconectPanel::OnCloseButtonClicked));
}

void DisconectPanel::OnCloseButtonClicked() {
  if (HUDSystem* hud = HUDSystem::Instance()) hud->Hide<DisconectPanel>();
  RestartGame();
}

void DisconectPanel::RestartGame() {
  // A restart ends the process on the device: what the player has must reach the save file first.
  PlayerData::SaveData();
  PlayerDataStorage::WaitForWrites();
  engine::Application::Restart();
}

}  // namespace OrvaneTeam
