#pragma once

namespace OrvaneTeam {

// The game's scenes, in build order: "Init" (the bootstrap), "Services" (the start-up object and the persistent
// managers) and "Home". The server addresses come from GameSetup::Options().
void RegisterGameScenes();

}  // namespace OrvaneTeam
