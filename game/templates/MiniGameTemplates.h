#pragma once

namespace OrvaneTeam {

// Registers the coin mini-games: the day events "FlipCard" and "SlotMachineEvent" (their EventTypes names),
// their screens "FlipCardPanel" and "SlotMachinePanel", and the card "GoblinCard".
void RegisterMiniGameTemplates();

}  // namespace OrvaneTeam
