// The master's edits and the join requests against the in-process stand-in over the real HTTP client.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "devserver/DevServer.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "guild/GuildCreate.h"
#include "guild/Edit/GuildRename.h"
#include "guild/Requests/GuildRequestListPanel.h"
#include "guild/Requests/GuildUserRequestItemUI.h"
#include "guild/GuildEntry.h"
#include "guild/GuildInfoPanel.h"
#include "guild/GuildListItemUI.h"
#include "guild/ListGuildPanel.h"
#include "guild/MenuGuildPanel.h"
#include "guild/guild_fixture.h"
#include "ui_shell/ButtonBase.h"
#include "fixture_copy.h"
#include "guild_flow_fixture.h"
#include "stand_in_game.h"

using namespace OrvaneTeam;
using nlohmann::json;

namespace {

// Each test gets its own server and a player with 2000 gems, enough to found a guild and rename it
// once.
struct GuildEditFlow : guildtest::GuildFlowScene {
  GuildEditFlow() : GuildFlowScene("guild_edit_flow_") {}

  // Founds "Night Owls" through the list and opens its hall.
  GuildInfoPanel* FoundAndOpenHall() {
    // Goes through the real screens, so it also needs the list to have loaded its two sample
    // guilds before the first tap. Returns null if the list does not show, its rows do not arrive
    // or the hub does not open in time. Afterwards 1000 of the player's 2000 gems are left on the
    // server.
    OpenGuild();
    ListGuildPanel* list = ShownList();
    if (list == nullptr || !WaitForRows(*list, 2)) return nullptr;
    Tap(list->createGuildButton);
    list->guildCreatePanel->inputField->SetText("Night Owls");
    Tap(list->guildCreatePanel->btnConfirmRename);
    if (!h.RunUntil([&] { return hud->IsShowingPanel<MenuGuildPanel>(); }, 30.0)) return nullptr;
    Tap(hud->GetActivePanel<MenuGuildPanel>()->guildHallButton);
    h.RunFrames(3);
    return hud->GetActivePanel<GuildInfoPanel>();
  }
  // Looks the guild up by its founding name, so it finds nothing once the guild has been renamed.
  json PlayerGuild() {
    for (const auto& guild : ServerGuilds()) {
      if (guild["name"] == "Night Owls") return guild;
    }
    // Becomes a JSON null, not a null pointer.
    return nullptr;
  }
};

}  // namespace

TEST_F(GuildEditFlow, TheMasterApprovesARequestAndRenamesTheGuild) {
  GuildInfoPanel* hall = FoundAndOpenHall();
  ASSERT_NE(hall, nullptr);
  Tap(hall->btnManageGuild);
  Tap(hall->btnJoinRequest);
  GuildRequestListPanel* requests = hall->guildRequestListPanel.get();
  // The two rows are the requests a new guild starts with.
  ASSERT_TRUE(h.RunUntil([&] { return requests->Rows().size() == 2; }, 30.0));
  EXPECT_TRUE(requests->guildAutoApproveToggle->isOn()) << "a new guild is open";

  Tap(requests->Rows()[0]->btnApprove);
  ASSERT_TRUE(h.RunUntil([&] { return requests->Rows().size() == 1; }, 30.0));
  // The founder plus the approved player make 2 of 30. The label shows the client's view, the next
  // line the server's.
  EXPECT_EQ(hall->txtNumberUser->text(), "2/30");
  EXPECT_EQ(PlayerGuild()["members"].size(), 2u);

  // 2000 gems: 1000 to found, 1000 to rename.
  SetGems(1000);
  hall->OnEditName();
  GuildRename* rename = hall->guildRename.get();
  rename->inputField->SetText("Day Owls");
  Tap(rename->btnConfirmRename);
  // The form hides once the rename is through, so the labels are read only after that.
  ASSERT_TRUE(h.RunUntil([&] { return !rename->gameObject().activeSelf(); }, 30.0));
  EXPECT_EQ(hall->txtGuildName->text(), "Day Owls");
  bool renamed = false;
  for (const auto& guild : ServerGuilds()) renamed = renamed || guild["name"] == "Day Owls";
  EXPECT_TRUE(renamed);
  // The server did its own sums: 2000 - 1000 - 1000 = 0.
  EXPECT_EQ(json::parse(server->StateJson())["player"]["dataStorage"]["currencies"]["gem"], 0);
}
