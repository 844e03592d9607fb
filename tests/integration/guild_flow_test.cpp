// The guild screens against the in-process stand-in server over the real HTTP client.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "devserver/DevServer.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "guild/GuildCreate.h"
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

// Every test starts on a fresh server with two sample guilds and a player who is in neither.
struct GuildFlow : guildtest::GuildFlowScene {
  GuildFlow() : GuildFlowScene("guild_flow_") {}
};

}  // namespace

TEST_F(GuildFlow, FoundDonateAndLeaveBackToTheList) {
  OpenGuild();
  ListGuildPanel* list = ShownList();
  ASSERT_NE(list, nullptr);
  // Rows arrive with the server's answer, so the test waits for both sample guilds before it taps.
  ASSERT_TRUE(WaitForRows(*list, 2));

  Tap(list->createGuildButton);
  GuildCreate* form = list->guildCreatePanel.get();
  ASSERT_TRUE(form->btnConfirmRename->interactable());
  form->inputField->SetText("Night Owls");
  Tap(form->btnConfirmRename);
  // The hub appears once the server has answered the founding, and it replaces the list.
  ASSERT_TRUE(h.RunUntil([&] { return hud->IsShowingPanel<MenuGuildPanel>(); }, 30.0));
  auto* hub = hud->GetActivePanel<MenuGuildPanel>();
  EXPECT_EQ(hub->txtGuildName->text(), "Night Owls");
  EXPECT_EQ(hub->txtGuildLevel->text(), "Lv.1");
  EXPECT_FALSE(hud->IsShowingPanel<ListGuildPanel>());

  Tap(hub->guildHallButton);
  auto* hall = hud->GetActivePanel<GuildInfoPanel>();
  ASSERT_NE(hall, nullptr);
  h.RunFrames(3);
  EXPECT_EQ(hall->txtNumberUser->text(), "1/30");
  Tap(hall->btnDonate);
  EXPECT_EQ(hall->txtPriceDonate->text(), "Free");
  Tap(hall->btnConfirmDonate);
  // Waits on the hall's own data, not on the server's: the labels below are right only after the
  // client has taken in the reply.
  ASSERT_TRUE(h.RunUntil([&] { return hall->_guildData->memberData->timeDonatedInDay == 1; }, 30.0));
  EXPECT_EQ(hall->txtPriceDonate->text(), "25");
  // One donation is worth 100 of the 500 experience needed for the next level, and the next one
  // costs 25.
  EXPECT_EQ(hall->txtGuildExp->text(), "100/500");
  // The donation view closes and uncovers the management overlay's place.
  Tap(hall->btnCloseDonate);
  EXPECT_FALSE(hall->donatePanel->activeSelf());

  Tap(hall->btnLeaveGuild);  // the master's leave deletes the guild
  ASSERT_TRUE(h.RunUntil([&] { return hud->IsShowingPanel<ListGuildPanel>(); }, 30.0));
  EXPECT_FALSE(hud->IsShowingPanel<MenuGuildPanel>());
  EXPECT_FALSE(hud->IsShowingPanel<GuildInfoPanel>());
  // Only the two sample guilds remain, so the founded guild was deleted and not just left without
  // its master.
  EXPECT_EQ(ServerGuilds().size(), 2u);
  ASSERT_TRUE(WaitForRows(*ShownList(), 2));
}

TEST_F(GuildFlow, AutoJoinEndsOnTheHubOfAnOpenGuild) {
  OpenGuild();
  ListGuildPanel* list = ShownList();
  ASSERT_NE(list, nullptr);
  Tap(list->autoJoinButton);
  ASSERT_TRUE(h.RunUntil([&] { return hud->IsShowingPanel<MenuGuildPanel>(); }, 30.0));
  // Of the two sample guilds only Sunny Meadow is open, so the outcome is fixed although the
  // server chooses.
  EXPECT_EQ(hud->GetActivePanel<MenuGuildPanel>()->txtGuildName->text(), "Sunny Meadow");
  EXPECT_TRUE(PlayerIn("guild-sunny"));

  // Back home and in again: the button now opens the hub.
  hud->HideAll();
  // Same entry as at the start of the test, but the player is now a member, so it leads to the hub
  // and not to the list.
  OpenGuild();
  EXPECT_TRUE(hud->IsShowingPanel<MenuGuildPanel>());
  EXPECT_FALSE(hud->IsShowingPanel<ListGuildPanel>());

  // The hall covers the hub; its back button leads to the hub again.
  auto* hub = hud->GetActivePanel<MenuGuildPanel>();
  Tap(hub->guildHallButton);
  auto* hall = hud->GetActivePanel<GuildInfoPanel>();
  ASSERT_NE(hall, nullptr);
  ASSERT_TRUE(hall->btnBack);
  Tap(hall->btnBack);
  h.RunFrames(2);
  EXPECT_FALSE(hud->IsShowingPanel<GuildInfoPanel>());
  // The hub was only covered, so it shows again without a new trip through the entry.
  EXPECT_TRUE(hud->IsShowingPanel<MenuGuildPanel>());
}

TEST_F(GuildFlow, TheListsBackButtonLeavesWithoutAGuild) {
  OpenGuild();
  ListGuildPanel* list = ShownList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->backButton);
  Tap(list->backButton);
  // The panel is checked after two more frames, not straight after the tap.
  h.RunFrames(2);
  EXPECT_FALSE(hud->IsShowingPanel<ListGuildPanel>());
}

TEST_F(GuildFlow, ARequestToAClosedGuildStaysPending) {
  OpenGuild();
  ListGuildPanel* list = ShownList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(WaitForRows(*list, 2));
  GuildListItemUI* moon = nullptr;
  for (auto& row : list->_guildListItemsPool) {
    // Picks the row by guild id, so the test does not depend on the order of the list. The pointer
    // is borrowed from the pool.
    if (row->guildData.id == "guild-moon") moon = row.get();
  }
  ASSERT_NE(moon, nullptr);
  // A closed guild offers a request button.
  ASSERT_TRUE(moon->btnRequest->gameObject().activeSelf());
  Tap(moon->btnRequest);
  ASSERT_TRUE(h.RunUntil([&] {
    for (const auto& guild : ServerGuilds()) {
      // The requests field may be absent until someone asks, and reading a missing key of a const
      // JSON object is undefined, so contains must come first.
      if (guild["id"] == "guild-moon" && guild.contains("requests") && !guild["requests"].empty()) return true;
    }
    return false;
  }, 30.0));
  // The server stores the request before its reply reaches the client. These frames let the row
  // take in the answer and disable its button.
  h.RunFrames(3);
  EXPECT_FALSE(moon->btnRequest->interactable());
  // A request alone makes nobody a member: the player stays outside the guild and on the list.
  EXPECT_FALSE(PlayerIn("guild-moon"));
  EXPECT_TRUE(hud->IsShowingPanel<ListGuildPanel>());
}
