#pragma once

namespace OrvaneTeam {

// Gives the scripted player every subsystem's rules and tours (one registration function per subsystem, in
// its own file) and installs its turn in the main loop.
void SetUpAutoPlay();

// The journey's rules: the way home on the run's end, popups' claim or close, the first option of a choice
// panel and the first card of a skill choice, Next on each day, Start on the home screen while energy lasts.
void RegisterJourneyAutoRules();

}  // namespace OrvaneTeam
