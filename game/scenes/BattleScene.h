#pragma once

namespace OrvaneTeam {

// The battle scene (build index 3, after "Init", "Services" and "Home"): the squad spawner with the hero
// places, the run-away corners, the shared bar layer and the scene's own wave fight; registers the battle
// actor templates too.
void RegisterBattleScene();

}  // namespace OrvaneTeam
