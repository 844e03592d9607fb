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
#include "stand_in_game.h"

using namespace OrvaneTeam;
using nlohmann::json;

namespace {

// A copy of the stand-in's fixtures whose player holds `gems`.
std::filesystem::path FixturesWithGems(const std::filesystem::path& dir, long long gems) {
  return pallowin::testing::CopyFixtures(dir, [gems](json& player) { player["dataStorage"]["currencies"]["gem"] = gems; });
}

struct GuildEditFlow : guildtest::GuildScene {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("guild_edit_flow_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::unique_ptr<pallowin::devserver::DevServer> server;

  void SetUp() override {
    GuildScene::SetUp();
    pallowin::testing::UseLoopbackTransport();
    pallowin::devserver::DevServerOptions serverOptions;
    serverOptions.fixturesDir = FixturesWithGems(dir, 2000);
    server = std::make_unique<pallowin::devserver::DevServer>(serverOptions);
    server->Start(0);
    InstallClient(server->ApiRoot());
    ApiExt::SetUserToken(server->IssueTokens().accessToken);
    SetGems(2000);
  }
  void TearDown() override {
    engine::WebRequest::SetTransport(nullptr);
    server->Stop();
    std::filesystem::remove_all(dir);
  }

  json ServerGuilds() { return json::parse(server->StateJson())["guilds"]; }
  bool PlayerIn(const std::string& guildId) {
    for (const auto& guild : ServerGuilds()) {
      if (guild["id"] != guildId) continue;
      for (const auto& m : guild["members"]) {
        if (m["userId"] == "dev-player-1") return true;
      }
    }
    return false;
  }
  void OpenGuild() {
    auto task = GuildEntry::OpenGuild();
    task.Start();
    ASSERT_TRUE(h.RunUntil([&] { return task.IsCompleted(); }, 30.0));
  }
  ListGuildPanel* ShownList() {
    auto* list = hud->GetActivePanel<ListGuildPanel>();
    EXPECT_TRUE(list != nullptr && hud->IsShowingPanel<ListGuildPanel>());
    return list;
  }
  bool WaitForRows(ListGuildPanel& list, std::size_t n) {
    return h.RunUntil(
        [&] {
          std::size_t shown = 0;
          for (auto& row : list._guildListItemsPool) shown += row && row->gameObject().activeSelf();
          return shown == n;
        },
        30.0);
  }

  // Founds "Night Owls" through the list and opens its hall.
  GuildInfoPanel* FoundAndOpenHall() {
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
  json PlayerGuild() {
    for (const auto& guild : ServerGuilds()) {
      if (guild["name"] == "Night Owls") return guild;
    }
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
  ASSERT_TRUE(h.RunUntil([&] { return requests->Rows().size() == 2; }, 30.0));
  EXPECT_TRUE(requests->guildAutoApproveToggle->isOn()) << "a new guild is open";

  Tap(requests->Rows()[0]->btnApprove);
  ASSERT_TRUE(h.RunUntil([&] { return requests->Rows().size() == 1; }, 30.0));
  EXPECT_EQ(hall->txtNumberUser->text(), "2/30");
  EXPECT_EQ(PlayerGuild()["members"].size(), 2u);

  // 2000 gems: 1000 to found, 1000 to rename.
  SetGems(1000);
  hall->OnEditName();
  GuildRename* rename = hall->guildRename.get();
  rename->inputField->SetText("Day Owls");
  Tap(rename->btnConfirmRename);
  ASSERT_TRUE(h.RunUntil([&] { return !rename->gameObject().activeSelf(); }, 30.0));
  EXPECT_EQ(hall->txtGuildName->text(), "Day Owls");
  bool renamed = false;
  for (const auto& guild : ServerGuilds()) renamed = renamed || guild["name"] == "Day Owls";
  EXPECT_TRUE(renamed);
  EXPECT_EQ(json::parse(server->StateJson())["player"]["dataStorage"]["currencies"]["gem"], 0);
}
