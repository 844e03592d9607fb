/*
 * Opens the dungeon screen through the event button, then explains the towers while pointing at
 * the first mode card. The first focus needs its button tapped; the second ends on a tap anywhere,
 * so the card is shown but need not be chosen.
 */
#include "tutorial/Tutorial06EnterDungeon.h"

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "home/Adventure/AdventurePanel.h"
#include "items/Dungeon/DungeonModeUI.h"
#include "items/Dungeon/DungeonPanel.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

bool Tutorial06EnterDungeon::TappedAnywhere() {
  // A touch counts for as long as the finger is down, the mouse just in the frame of its release.
  return engine::Input::touchCount() > 0 || engine::Input::GetMouseButtonUp(0);
}

engine::Routine Tutorial06EnterDungeon::IERun() {
  auto hud = [] { return HUDSystem::Existing(); };

  co_await engine::WaitForSeconds{0.5f};
  ShowMessage("The Trail Tower is being consumed by darkness, come and dispel it!", 0.5f);
  AdventurePanel* home = hud() ? hud()->GetActivePanel<AdventurePanel>() : nullptr;
  co_await FocusButton(home ? home->eventBtn.get() : nullptr, "event button");
  co_await engine::WaitForSeconds{0.5f};

  ShowMessage("Each type of tower will give you a different reward. Go explore and discover them yourself!", 0.25f);
  DungeonPanel* dungeons = hud() ? hud()->GetActivePanel<DungeonPanel>() : nullptr;
  DungeonModeUI* card = dungeons != nullptr && !dungeons->_modeUIs.empty() ? dungeons->_modeUIs[0].get() : nullptr;
  // Without the card the message still waits for the tap, with nothing lifted.
  if (card == nullptr) engine::Debug::LogWarning("Tutorial | " + RunnerID() + ": no dungeon mode card, focus skipped");
  // Raised around this one await and lowered however it ends: by a tap, by the panel going away,
  // or at once when the event button focus aborted the step.
  _waitingForTap = true;
  co_await IEShowFocusOnUIUntil(card ? &card->transform() : nullptr, &Tutorial06EnterDungeon::TappedAnywhere);
  _waitingForTap = false;
  Track("dungeon_complete");
}

}  // namespace OrvaneTeam
