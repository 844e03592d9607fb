#pragma once

namespace OrvaneTeam {

// The game's scenes, in build order: "Init" (the bootstrap), "Services" (the start-up object, the persistent
// managers and a HUD for the start-up's prompts) and "Home". The server addresses come from GameSetup::Options().
void RegisterGameScenes();

}  // namespace OrvaneTeam
