/*
 * Plays tutorial battle 1 and then, unless it was aborted, points the player to the victory
 * popup's home button, looked up only after the battle.
 */
#include "tutorial/Tutorial00FirstLevel.h"

#include "journey/EndGame/WinningPopup.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

engine::Routine Tutorial00FirstLevel::IERun() {
  co_await PlayTutorialBattle(1);
  if (Aborted()) co_return;
  HUDSystem* hud = HUDSystem::Existing();
  WinningPopup* popup = hud ? hud->GetActivePanel<WinningPopup>() : nullptr;
  co_await FocusButton(popup ? popup->HomeBtn() : nullptr, "victory home button");
}

}  // namespace OrvaneTeam
