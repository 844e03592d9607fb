/*
 * Adds a scripted transport to GuildScene, plus helpers that open the hall and look up sent
 * requests by kind. The base scene must be set up before the client is installed.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/net/FakeTransport.h"
#include "guild/GuildInfoPanel.h"
#include "guild/guild_fixture.h"

namespace guildtest {

// The guild scene with a scripted transport and the hall at hand.
struct GuildFakeScene : GuildScene {
  std::shared_ptr<engine::FakeTransport> fake = engine::FakeTransport::Install();

  void SetUp() override {
    GuildScene::SetUp();
    InstallClient("https://game.example");
  }
  std::string Path(OrvaneTeam::ApiTypes type) {
    return OrvaneTeam::ApiExt::Service()->_apiConfigs->Find(type)->apiPath;
  }
  size_t Sent(OrvaneTeam::ApiTypes type) {
    size_t n = 0;
    // Matches by substring, so a kind whose path is contained in another's would count both.
    for (const auto& r : fake->requests()) n += r.url().find(Path(type)) != std::string::npos;
    return n;
  }
  std::string LastBody(OrvaneTeam::ApiTypes type) {
    std::string body;
    for (const auto& r : fake->requests()) {
      // Later matches overwrite earlier ones, which leaves the newest body, or an empty text if
      // nothing matched.
      if (r.url().find(Path(type)) != std::string::npos) body = r.body();
    }
    return body;
  }
  OrvaneTeam::GuildInfoPanel* OpenHall(const std::shared_ptr<OrvaneTeam::UserGuilData>& data) {
    auto* hall = hud->Show<OrvaneTeam::GuildInfoPanel>(OrvaneTeam::ShowType::KeepCurrent, true);
    hall->Init(data);
    h.RunFrames(3);
    return hall;
  }
  static constexpr const char* kOk = R"({"code":20000,"data":true})";
  static constexpr const char* kRefused = R"({"code":40000,"message":"No","data":null})";
};

}  // namespace guildtest
