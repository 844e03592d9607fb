#include "journey/LevelSystem/LevelManager.h"

#include "journey/Battle/MainPanel.h"

namespace OrvaneTeam {

void LevelManager::Start() {
  if (MainPanel* hud = MainPanel::GetInstance()) hud->SetLevelSystem(&levelSystem);
}

// The HUD keeps a pointer to this level system: take it back before it goes.
void LevelManager::OnDestroy() {
  if (MainPanel* hud = MainPanel::GetInstance(); hud && hud->levelSystem == &levelSystem) hud->SetLevelSystem(nullptr);
}

}  // namespace OrvaneTeam
