/*
 * Moves a pointing arrow and a set of overlays along as the player taps through the squad set-up.
 * Start connects the four buttons and listens for the energy manager's game start; the squad, pick
 * and save handlers then each hide their own hint and show the next, ending at Go. Go only asks
 * the energy manager for a game, and the battle scene is loaded from the event that follows.
 */
#include "tutorial/TutorUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "foundation/Data/BattleInfo.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Energy/EnergyManager.h"
#include "home/Adventure/AdventurePanel.h"
#include "home/Squad/SetupTeamPanel.h"
#include "home/Squad/SquardUI.h"
#include "tutorial/OpenNewFeatureUI.h"
#include "ui_shell/ArrowFloating.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

void Aim(engine::Transform* target, float offsetY) {
  if (ArrowFloating* arrow = ArrowFloating::GetInstance()) arrow->SetTarget(target, offsetY, 0);
}
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}
// Gives null when the HUD, the squad panel or its editor is missing, so callers need a single
// check.
SquardUI* ShownSquadEditor() {
  HUDSystem* hud = HUDSystem::Existing();
  SetupTeamPanel* squad = hud ? hud->GetActivePanel<SetupTeamPanel>() : nullptr;
  return squad ? squad->squardUI.get() : nullptr;
}

}  // namespace

void TutorUI::Start() {
  const PlayerStorageDataEntity* state = PlayerData::storageData.get();
  // With the guide off only its Go hint stays hidden; the count of games played is the player's, not ours.
  const bool firstGame = runTutorial && state != nullptr && state->numberPlayGame == 0;
  if (firstGame && mustGoBtn) {
    Aim(&mustGoBtn->transform(), kGoArrowOffsetY);
    SetShown(MustGoObj, true);
  }
  // The listeners hold a Ref instead of this, because a button may outlive the layer; get() then
  // gives null and the tap does nothing here.
  engine::Ref<TutorUI> self(this);
  auto bind = [&self](const engine::Ref<engine::Button>& button, void (TutorUI::*handler)()) {
    if (!button) return;
    button->onClick().AddListener([self, handler] {
      if (TutorUI* ui = self.get()) (ui->*handler)();
    });
  };
  bind(mustGoBtn, &TutorUI::OnStartBt);
  bind(mustSquadBtn, &TutorUI::OnSquadBtn);
  bind(mustTapChamp, &TutorUI::OnPickBtn);
  bind(MustSave, &TutorUI::OnSaveBtn);
  if (EnergyManager* energy = EnergyManager::GetInstance()) {
    _gameStart = energy->OnGameStart += engine::Delegate<>(this, &TutorUI::OnGameStart);
    // The flag, not the token, tells OnDestroy whether there is something to remove, as the
    // token's starting 0 proves nothing.
    _subscribed = true;
  }
}

// The event would otherwise keep a delegate to a destroyed object. The manager is fetched again
// because it may already be gone.
void TutorUI::OnDestroy() {
  if (!_subscribed) return;
  if (EnergyManager* energy = EnergyManager::GetInstance()) energy->OnGameStart -= _gameStart;
}

void TutorUI::OnStartBt() {
  if (EnergyManager* energy = EnergyManager::GetInstance())
    energy->TryStartGame(BattleInfo(BattleMode::Journey, DungeonType::Treasure, 0));
}

// The hints move on first, whether or not a HUD is there to open the squad screen.
void TutorUI::OnSquadBtn() {
  SetShown(MustSquadObj, false);
  if (mustTapChamp) Aim(&mustTapChamp->transform(), kArrowOffsetY);
  SetShown(MustChoiceChamp, true);
  SetShown(BottomChamp, true);
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Show<SetupTeamPanel>(ShowType::KeepCurrent, true);
}

// Runs the editor's quick pick for the player. With no editor showing, the hints still advance to
// Save.
void TutorUI::OnPickBtn() {
  if (SquardUI* editor = ShownSquadEditor()) editor->OnQuickBtnClick();
  SetShown(BottomChamp, false);
  SetShown(TopMustChoice, true);
  if (MustSave) Aim(MustSave->transform().parent(), kArrowOffsetY);
}

// Brings the player back to Go. Unlike Start, it shows that hint without looking at the number of
// games played.
void TutorUI::OnSaveBtn() {
  SetShown(MustChoiceChamp, false);
  SetShown(TopMustChoice, false);
  if (SquardUI* editor = ShownSquadEditor()) editor->OnSaveBtn(true);
  if (mustGoBtn) Aim(&mustGoBtn->transform(), kGoArrowOffsetY);
  SetShown(MustGoObj, true);
}

void TutorUI::OnGameStart() {
  // The home screen closes the scene itself when it is showing: one battle scene load per start.
  HUDSystem* hud = HUDSystem::Existing();
  if (hud != nullptr && hud->GetActivePanel<AdventurePanel>() != nullptr) return;
  StartRoutine(CloseScene(kBattleSceneIndex, kCloseSeconds));
}

// The closing animation runs on the HUD and is not waited for. The scene loads after the given
// time, so that time has to be long enough for the animation.
engine::Routine TutorUI::CloseScene(int scene, float time) {
  if (HUDSystem* hud = HUDSystem::Existing()) hud->StartRoutine(hud->OpenAnim(false));
  co_await engine::WaitForSeconds{time};
  engine::SceneManager::LoadScene(scene);
}

}  // namespace OrvaneTeam
