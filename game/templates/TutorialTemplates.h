#pragma once

namespace OrvaneTeam {

// Registers the tutorial panel's template ("TutorialPanel") and wires the tutorial into the program: the one
// persistent tutorial system made when the first scene loads, the home entry's question and the squad card
// drag's report.
void RegisterTutorialTemplates();

}  // namespace OrvaneTeam
