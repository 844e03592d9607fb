#pragma once

namespace OrvaneTeam {

class HUDSystem;

// Registers the guild screens' templates: "ListGuildPanel", "MenuGuildPanel", "GuildInfoPanel" and their rows
// "GuildListItemUI" and "GuildInfoMember".
void RegisterGuildTemplates();

// Gives a scene's panel manager the guild screens it does not hold yet (safe to call again).
void AddGuildPanelSources(HUDSystem& hud);

}  // namespace OrvaneTeam
