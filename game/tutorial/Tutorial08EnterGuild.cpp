/*
 * Shows the guild message and focuses the guild button of the adventure panel, looking both HUD
 * and panel up after the opening wait so the pointers are fresh.
 */
#include "tutorial/Tutorial08EnterGuild.h"

#include "engine/ui/Button.h"
#include "home/Adventure/AdventurePanel.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

engine::Routine Tutorial08EnterGuild::IERun() {
  co_await engine::WaitForSeconds{0.5f};
  HUDSystem* hud = HUDSystem::Existing();
  AdventurePanel* home = hud ? hud->GetActivePanel<AdventurePanel>() : nullptr;
  ShowMessage("Find an animal guild and get strong together", 0.5f);
  co_await FocusButton(home ? home->clanBtn.get() : nullptr, "guild button");
  Track("enter_guild");
}

}  // namespace OrvaneTeam
