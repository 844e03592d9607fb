#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/EventSystem.h"
#include "home/Squad/HeroDragHandler.h"
#include "journey/Battle/FTUEBattleUI.h"
#include "journey/EndGame/LosingPopup.h"
#include "home/Squad/SetupTeamPanel.h"
#include "tutorial/Tutorial01DeployHero.h"
#include "tutorial/Tutorial06EnterDungeon.h"
#include "tutorial/TutorialPanel.h"
#include "tutorial/TutorialSystem.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {
namespace {

constexpr int kTutorialPriority = 1000;

// The squad stage: one card dragged onto the sixth place, as the drag hint shows.
bool DragACard(SetupTeamPanel& squad) {
  if (squad.slotIcons.size() < 6 || !squad.slotIcons[5]) return false;
  std::vector<HeroDragHandler*> cards;
  squad.gameObject().GetComponentsInChildren<HeroDragHandler>(cards);
  for (HeroDragHandler* card : cards) {
    if (card == nullptr || !card->gameObject().activeInHierarchy()) continue;
    const engine::Vector2 from = AutoPlayer::ScreenCenter(card->gameObject());
    const engine::Vector2 to = AutoPlayer::ScreenCenter(squad.slotIcons[5]->gameObject());
    engine::EventSystem::QueuePointer(engine::EventSystem::PointerAction::Down, from);
    engine::EventSystem::QueuePointer(engine::EventSystem::PointerAction::Move, to);
    engine::EventSystem::QueuePointer(engine::EventSystem::PointerAction::Up, to);
    return true;
  }
  return false;
}

// Whenever the tutorial lifts a control, the player taps it (or plays the stage's gesture).
bool FollowTheTutorial(AutoPlayer& player) {
  if (engine::Input::touchCount() > 0) engine::Input::SetTouchCount(0);
  TutorialSystem* system = TutorialSystem::Instance();
  HUDSystem* hud = HUDSystem::Existing();
  TutorialPanel* panel = hud ? hud->GetActivePanel<TutorialPanel>() : nullptr;
  if (system == nullptr || !system->IsRunning() || panel == nullptr || !panel->IsFocusing()) return false;
  TutorialRunner* step = system->RunningTut();
  if (auto* dungeon = dynamic_cast<Tutorial06EnterDungeon*>(step); dungeon != nullptr && dungeon->WaitsForATapAnywhere()) {
    // A finger on the screen until the step has let go of its message.
    engine::Input::SetTouchCount(1);
    return true;
  }
  engine::Transform* target = panel->FocusTarget();
  if (target == nullptr) return false;
  if (dynamic_cast<Tutorial01DeployHero*>(step) != nullptr) {
    if (SetupTeamPanel* squad = hud->GetActivePanel<SetupTeamPanel>(); squad != nullptr && squad->GoForTutorial.get() == target)
      return DragACard(*squad);
  }
  // A button, or a tab toggle (the gear tab of step 4).
  return player.Tap(target->gameObject().GetComponent<engine::Selectable>());
}

// Between two focuses of a step at home nothing else is tapped, so the tours never run across the tutorial.
bool WaitForTheTutorial(AutoPlayer&) {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return TutorialSystem::IsRunningNow() && scene != nullptr && scene->name() == "Home";
}

// The first game's hints: Go where the hint points at the start, Back on the defeat popup once it has settled.
bool FollowTheBattleHints(AutoPlayer& player) {
  FTUEBattleUI* hints = FTUEBattleUI::GetInstance();
  if (hints == nullptr) return false;
  // The welcome is read and closed first.
  if (ShowMessagePanel* box = ShowMessagePanel::Instance.get(); box && box->gameObject().activeInHierarchy())
    return false;
  if (hints->mustGoObj && hints->mustGoObj->activeInHierarchy()) return player.Tap(hints->goBtn.get());
  if (!hints->mustBackObj || !hints->mustBackObj->activeInHierarchy()) return false;
  HUDSystem* hud = HUDSystem::Existing();
  LosingPopup* popup = hud ? hud->GetActivePanel<LosingPopup>() : nullptr;
  if (popup == nullptr || !popup->ReportSettled() || !popup->RevealDone()) return false;
  return player.Tap(hints->backBtn.get());
}

}  // namespace

void RegisterTutorialAutoRules() {
  AutoPlayer& player = AutoPlayer::Instance();
  player.AddRule({"tutorial: tap the lifted control", kTutorialPriority, FollowTheTutorial});
  player.AddRule({"tutorial: wait for the next focus", kTutorialPriority - 1, WaitForTheTutorial});
  player.AddRule({"first game: follow the battle hints", kTutorialPriority - 2, FollowTheBattleHints});
}

}  // namespace OrvaneTeam
