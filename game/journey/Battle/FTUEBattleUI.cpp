/*
 * Runs two tap hints that share one arrow: Start aims it at the go button when no finished game is
 * on record, and TurnOnFTUELose aims it at the back button. Each button's handler first puts its
 * hint away, then passes the tap on to the MainPanel or to an active LosingPopup, if there is one.
 */
#include "journey/Battle/FTUEBattleUI.h"

#include "engine/ui/Button.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "journey/Battle/MainPanel.h"
#include "journey/EndGame/LosingPopup.h"
#include "ui_shell/ArrowFloating.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

// Without storage data the answer is false, so the opening hint stays hidden.
bool FTUEBattleUI::IsFirstGame() { return PlayerData::storageData && PlayerData::storageData->numberPlayGame == 0; }

void FTUEBattleUI::ShowArrow(bool show) {
  if (arrow) arrow->gameObject().SetActive(show);
}

void FTUEBattleUI::Start() {
  engine::Ref<FTUEBattleUI> self(this);
  if (goBtn)
    goBtn->onClick().AddListener([self] {
      if (self) self->OnGoBtn();
    });
  if (backBtn)
    backBtn->onClick().AddListener([self] {
      if (self) self->OnBackBtn();
    });
  if (mustBackObj) mustBackObj->SetActive(false);
  const bool first = IsFirstGame();
  if (mustGoObj) mustGoObj->SetActive(first);
  ShowArrow(first);
  if (first && arrow && goBtn) arrow->SetTarget(&goBtn->transform(), kArrowOffsetY, 0);
}

void FTUEBattleUI::OnGoBtn() {
  ShowArrow(false);
  if (mustGoObj) mustGoObj->SetActive(false);
  if (MainPanel* hud = MainPanel::GetInstance()) hud->OnNextBtn();
}

void FTUEBattleUI::TurnOnFTUELose() {
  if (mustBackObj) mustBackObj->SetActive(true);
  ShowArrow(true);
  // The same arrow is re-aimed here, so one target at a time is pointed at.
  if (arrow && backBtn) arrow->SetTarget(&backBtn->transform(), kArrowOffsetY, 0);
}

void FTUEBattleUI::OnBackBtn() {
  ShowArrow(false);
  if (mustBackObj) mustBackObj->SetActive(false);
  HUDSystem* hud = HUDSystem::Existing();
  if (LosingPopup* popup = hud ? hud->GetActivePanel<LosingPopup>() : nullptr) popup->OnHome();
}

}  // namespace OrvaneTeam
