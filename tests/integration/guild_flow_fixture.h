/*
 * Runs the guild screens against a real server in the same process, so that a tap travels over
 * HTTP and its effect can be checked on both sides. Set-up builds the scene, starts the server on
 * its own copy of the fixtures and then points the client at it with a fresh token. The helpers
 * open the guild screens and wait for rows, or read the server's state directly, past the client.
 */
#pragma once
// The guild screens' flows against the in-process stand-in over the real HTTP client: a server whose player
// holds 2000 gems, the client signed in to it, and the look-ups the flows share.
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "devserver/DevServer.h"
#include "engine/net/WebRequest.h"
#include "guild/GuildEntry.h"
#include "guild/ListGuildPanel.h"
#include "guild/guild_fixture.h"
#include "fixture_copy.h"
#include "stand_in_game.h"

namespace guildtest {

// A copy of the stand-in's fixtures whose player holds `gems`.
inline std::filesystem::path FixturesWithGems(const std::filesystem::path& dir, long long gems) {
  return pallowin::testing::CopyFixtures(dir, [gems](nlohmann::json& player) { player["dataStorage"]["currencies"]["gem"] = gems; });
}

struct GuildFlowScene : GuildScene {
  using json = nlohmann::json;
  // The clock ticks in the folder name keep runs from sharing fixtures.
  explicit GuildFlowScene(const std::string& prefix)
      : dir(std::filesystem::temp_directory_path() /
            (prefix + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {}

  std::filesystem::path dir;
  std::unique_ptr<pallowin::devserver::DevServer> server;

  void SetUp() override {
    GuildScene::SetUp();
    pallowin::testing::UseLoopbackTransport();
    pallowin::devserver::DevServerOptions serverOptions;
    serverOptions.fixturesDir = FixturesWithGems(dir, 2000);
    server = std::make_unique<pallowin::devserver::DevServer>(serverOptions);
    // The server must be running before the client is given its address and a token.
    server->Start(0);
    InstallClient(server->ApiRoot());
    OrvaneTeam::ApiExt::SetUserToken(server->IssueTokens().accessToken);
    SetGems(2000);
  }
  void TearDown() override {
    // The client lets go of the transport before the server stops, and the folder goes last
    // because the server was started on it.
    engine::WebRequest::SetTransport(nullptr);
    server->Stop();
    std::filesystem::remove_all(dir);
  }

  // Returned by value: the parsed document is a temporary and dies with this call.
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
    auto task = OrvaneTeam::GuildEntry::OpenGuild();
    task.Start();
    // A failed assertion leaves only this helper and the test goes on, so callers still check
    // which panel is shown.
    ASSERT_TRUE(h.RunUntil([&] { return task.IsCompleted(); }, 30.0));
  }
  OrvaneTeam::ListGuildPanel* ShownList() {
    auto* list = hud->GetActivePanel<OrvaneTeam::ListGuildPanel>();
    // Records a failure but can still return null, so callers test the pointer before using it.
    EXPECT_TRUE(list != nullptr && hud->IsShowingPanel<OrvaneTeam::ListGuildPanel>());
    return list;
  }
  bool WaitForRows(OrvaneTeam::ListGuildPanel& list, std::size_t n) {
    return h.RunUntil(
        [&] {
          std::size_t shown = 0;
          // The pool can hold hidden or empty entries; they add 0. The wait ends on exactly n
          // visible rows, not on at least n.
          for (auto& row : list._guildListItemsPool) shown += row && row->gameObject().activeSelf();
          return shown == n;
        },
        30.0);
  }
};

}  // namespace guildtest
