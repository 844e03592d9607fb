#pragma once

namespace OrvaneTeam {

// The first game's battle hints ("FTUEBattleUI": the Go and Back hints with their arrow) and the level-up
// flourish ("LevelupPanel").
void RegisterBattleTutorialTemplates();

}  // namespace OrvaneTeam
