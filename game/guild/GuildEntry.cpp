/*
 * Asks the server for the player's guild and opens the hub for a complete record, or the guild
 * list for anything else, a failed request included. The panel sources are added before either
 * screen is shown.
 */
#include "guild/GuildEntry.h"

#include "guild/GuildBackendApi.h"
#include "guild/ListGuildPanel.h"
#include "guild/MenuGuildPanel.h"
#include "templates/GuildTemplates.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

engine::Task<void> GuildEntry::OpenGuild() {
  const auto [ok, guild] = co_await GuildBackendApi::GuildGetUserGuild();
  HUDSystem* hud = HUDSystem::Existing();
  if (hud == nullptr) co_return;  // the scene went away meanwhile
  AddGuildPanelSources(*hud);
  if (ok && guild && guild->guild && guild->memberData) {
    MenuGuildPanel::Open(guild, ShowType::KeepCurrent);
    co_return;
  }
  if (auto* list = hud->Show<ListGuildPanel>(ShowType::KeepCurrent, true)) list->Init();
}

}  // namespace OrvaneTeam
