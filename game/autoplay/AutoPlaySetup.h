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
void RegisterHeroesAutoRules();
// Gear and stars: in a squad hero's detail quick equip, one worn item upgraded, a star-up when the button allows.
void RegisterGearAutoRules();
void RegisterTalentAutoRules();
// Inventory, forge, quests and dungeons: the inventory's three tabs, one re-roll when a stone is held, every
// completed quest and reached chest claimed, a won floor swept or the next floor entered with a ticket.
void RegisterInventoryAutoRules();
// The guild: as master the first join request approved; in the guild shop the first offer the points pay for.
void RegisterGuildAutoRules();
// The tutorial: every control it lifts is tapped, the squad stage's card dragged, step 6's screen tapped.
void RegisterTutorialAutoRules();
// The coin mini-games: the flip-card treasure opened and its cards turned until a size wins; the slot machine
// opened and spun.
void RegisterMiniGameAutoRules();
void RegisterShopAutoRules();

}  // namespace OrvaneTeam
