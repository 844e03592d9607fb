/*
 * Takes the player from the home screen's Go button into tutorial battle 2 and on to the victory
 * popup's home button. Go loses its listeners for one guided tap and gets its usual action back
 * before the battle starts.
 */
#include "tutorial/Tutorial02SecondLevel.h"

#include "engine/ui/Button.h"
#include "home/Adventure/AdventurePanel.h"
#include "journey/EndGame/WinningPopup.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

engine::Routine Tutorial02SecondLevel::IERun() {
  co_await engine::WaitForSeconds{0.5f};
  HUDSystem* hud = HUDSystem::Existing();
  engine::Ref<AdventurePanel> home(hud ? hud->GetActivePanel<AdventurePanel>() : nullptr);
  engine::Ref<engine::Button> start(home ? home->StartBtn.get() : nullptr);
  // The next tap on Go only moves the tutorial on; its own battle starts below.
  if (start) start->onClick().RemoveAllListeners();
  ShowMessage("Let's go for the next journey", 0.5f);
  co_await FocusButton(start.get(), "home start button");
  Track("team_go");
  if (start) {
    // Holds the panel by Ref, so a tap after the home screen is gone does nothing.
    start->onClick().AddListener([home] {
      if (AdventurePanel* panel = home.get()) panel->OnStartBt();
    });
  }
  co_await engine::NextFrame{};

  co_await PlayTutorialBattle(2);
  if (Aborted()) co_return;
  Track("team_click_go");
  // Fetched again: the pointer taken before the battle may no longer be valid.
  hud = HUDSystem::Existing();
  WinningPopup* popup = hud ? hud->GetActivePanel<WinningPopup>() : nullptr;
  co_await FocusButton(popup ? popup->HomeBtn() : nullptr, "victory home button");
}

}  // namespace OrvaneTeam
