#pragma once

namespace OrvaneTeam {

class HUDSystem;

// Registers the guild screens' templates: "ListGuildPanel", "MenuGuildPanel", "GuildInfoPanel" and their rows
// "GuildListItemUI", "GuildInfoMember", "GuildUserRequestItemUI" and "GuildEmblemToggle", and the guild shop's lists.
void RegisterGuildTemplates();

// Gives a scene's panel manager the guild screens it does not hold yet (safe to call again).
void AddGuildPanelSources(HUDSystem& hud);

}  // namespace OrvaneTeam
