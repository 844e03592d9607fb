#pragma once

namespace OrvaneTeam {

// Gives the scripted player every subsystem's rules and tours (one registration function per subsystem, in
// its own file) and installs its turn in the main loop.
void SetUpAutoPlay();

// The journey's rules: the way home on the run's end, popups' claim or close, Next on each day, Start on the
// home screen while energy lasts (after the tours).
void RegisterJourneyAutoRules();
// The choice screens: the first card of a skill choice, the first option of a choice panel, the wheel's spin
// and confirm, the first fortune chest.
void RegisterChoiceAutoRules();
// The home hub: every reward popup confirmed.
void RegisterHubAutoRules();
// Account panels: settings, profile and leaderboard opened and closed; the seven-day reward claimed when offered.
void RegisterAccountAutoRules();
// The coin mini-games: the flip-card treasure opened and its cards turned until a size wins; the slot machine
// opened and spun.
void RegisterMiniGameAutoRules();

}  // namespace OrvaneTeam
