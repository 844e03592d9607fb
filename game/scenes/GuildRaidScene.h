#pragma once

namespace OrvaneTeam {

// The guild raid scene "GuildRaid": the squad spawner over the battle layout's hero places, the boss anchor,
// the stat-bar layer, the raid manager, its display and the scene's panel manager with the notice toast.
// Registers the raid's templates (the lobby "GuildRaidInfo" and the display) too.
void RegisterGuildRaidScene();

}  // namespace OrvaneTeam
