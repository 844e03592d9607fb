#pragma once
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

// Registers the hero screens' templates: "HeroSlotPanel" (the roster with its formation editor),
// "HeroDetailPanel" (with the level-up tab), "SetupTeamPanel" (the squad screen) and their tiles
// "HeroSlotUI", "UpgradeDetailRow" and "HeroSelectUI".
void RegisterHeroesTemplates();

// Gives a scene's panel manager the hero screens it does not hold yet (safe to call again).
void AddHeroesPanelSources(HUDSystem& hud);

// Shows one of the hero screens on `hud`, drawn in front, adding the screens' templates first.
template <class P>
P* ShowHeroesPanel(HUDSystem& hud) {
  AddHeroesPanelSources(hud);
  return hud.Show<P>(ShowType::KeepCurrent, true);
}

}  // namespace OrvaneTeam
