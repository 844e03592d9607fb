#pragma once

namespace engine {
class Transform;
}

namespace OrvaneTeam {

class GuildRaidMainPanel;

// Registers the raid lobby's template "GuildRaidInfo".
void RegisterGuildRaidTemplates();

// The raid's display under `parent`: boss name and health bar, countdown and speed toggle ("BtnSpeed").
GuildRaidMainPanel* BuildGuildRaidDisplay(engine::Transform& parent);

}  // namespace OrvaneTeam
