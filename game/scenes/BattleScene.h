#pragma once

namespace OrvaneTeam {

// The battle scene (build index 3, after "Init", "Services" and "Home"): the squad spawner with the hero
// places and the run-away corners; for a run (PlayerData::battleInfo set) the squad as the run's squad and the
// journey's objects, otherwise the shared bar layer and the scene's own wave fight. Registers the battle actor
// templates too.
void RegisterBattleScene();

}  // namespace OrvaneTeam
