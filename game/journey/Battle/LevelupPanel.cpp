#include "journey/Battle/LevelupPanel.h"

#include "engine/core/Templates.h"
#include "journey/SkillChoice/ChoicePanels.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

LevelupPanel* LevelupPanel::Open() {
  if (HUDSystem::Existing() == nullptr || !engine::Templates::Has(kTemplateKey)) return nullptr;
  return ShowChoicePanel<LevelupPanel>(kTemplateKey);
}

// Each level-up shows the flourish again, so it runs on every enabling rather than on the first start only.
void LevelupPanel::OnEnable() {
  Panel::OnEnable();
  StopAllRoutines();
  StartRoutine(ShowLevelup(kShowSeconds));
}

engine::Routine LevelupPanel::ShowLevelup(float time) {
  if (vfxPrefab) vfxPrefab->SetActive(true);
  co_await engine::WaitForSecondsRealtime{time};
  if (vfxPrefab) vfxPrefab->SetActive(false);
  if (HUDSystem* hud = HUDSystem::Existing(); hud && hud->GetActivePanel<LevelupPanel>() == this)
    hud->Hide<LevelupPanel>();
  else
    gameObject().SetActive(false);
}

}  // namespace OrvaneTeam
