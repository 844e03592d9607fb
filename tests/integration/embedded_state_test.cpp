// The stand-in that the game starts in its own process keeps its state in the data folder: a second start of the
// program continues the first, and a start as a new player begins again from the sample.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "devserver/DevServer.h"
#include "devserver/EmbeddedState.h"
#include "engine/core/StaticRegistry.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/Harness.h"
#include "engine/time/Runtime.h"
#include "foundation/Contexts/MainContext.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerResourceExts.h"
#include "stand_in_game.h"

namespace {

using nlohmann::json;
using OrvaneTeam::PlayerData;
using pallowin::devserver::DevServer;
using pallowin::devserver::EmbeddedServerOptions;

// A failed connection marks the test failed but does not stop it. The caller then gets a null
// json, whose "code" is null too, so a check against 20000 fails instead of crashing.
json Post(DevServer& server, const std::string& token, const std::string& path, const json& body) {
  httplib::Client client("127.0.0.1", server.Port());
  auto res = client.Post(path.c_str(), {{"Authorization", "Bearer " + token}}, body.dump(), "application/json");
  EXPECT_TRUE(res) << path;
  return res ? json::parse(res->body) : json();
}

// Reads the record over HTTP, so it is the server's own view, to be compared with
// PlayerData::storageData, which the game holds.
json Storage(DevServer& server, const std::string& token) {
  httplib::Client client("127.0.0.1", server.Port());
  auto res = client.Get("/api/pallowin/game/user", {{"Authorization", "Bearer " + token}});
  EXPECT_TRUE(res);
  return res ? json::parse(res->body)["data"]["dataStorage"] : json();
}

// The harness is declared before the server, so it is destroyed after it. Both starts in a test
// share one harness and hence one data folder, which is what lets state pass from one server to
// the next.
class EmbeddedStandIn : public ::testing::Test {
 protected:
  // One start of the program with its in-process stand-in, as the executable makes it, up to "Home".
  void StartAndReachHome(bool newPlayer) {
    // A repeated start within one process has to drop what the previous one left in memory: the
    // transport is detached before its server stops, then the runtime and the registered statics
    // are reset. The data folder is left alone.
    if (server) {
      engine::WebRequest::SetTransport(nullptr);
      server->Stop();
      engine::Runtime::Reset();
      engine::StaticRegistry::ResetAll();
    }
    // The new server is constructed before the assignment destroys the old one, so the old one
    // must already be stopped here.
    server = std::make_unique<DevServer>(EmbeddedServerOptions(h.dataPath(), newPlayer));
    // Port 0 leaves the choice of port to the system, so the helpers ask server.Port() for it.
    server->Start(0);
    pallowin::testing::StartProgramAgainst(h, *server);
    ASSERT_TRUE(h.RunUntil([] { return OrvaneTeam::MainContext::loadedData() && PlayerData::storageData; }, 30.0));
  }
  void TearDown() override {
    engine::WebRequest::SetTransport(nullptr);
    if (server) server->Stop();
  }

  engine::testing::Harness h;
  std::unique_ptr<DevServer> server;
};

TEST_F(EmbeddedStandIn, ASecondStartContinuesTheFirstAndANewPlayerStartsAfresh) {
  StartAndReachHome(true);
  const std::string token = server->IssueTokens().accessToken;
  // Play: a won journey and a dungeon run that pays coins.
  ASSERT_EQ(Post(*server, token, "/api/pallowin/journey/start", {{"type", 0}, {"dungeonType", 0}, {"tutorialIndex", 0}})["code"], 20000);
  ASSERT_EQ(Post(*server, token, "/api/pallowin/journey/end", {{"type", 0}, {"dungeonType", 0}, {"isWinner", true}})["code"], 20000);
  ASSERT_EQ(Post(*server, token, "/api/pallowin/journey/start", {{"type", 1}, {"dungeonType", 1}, {"tutorialIndex", 0}})["code"], 20000);
  ASSERT_EQ(Post(*server, token, "/api/pallowin/Dungeon/finish-dungeon", {{"adventureType", 1}})["code"], 20000);
  // A copy taken now, because the server it came from is replaced by the next start.
  const json played = Storage(*server, token);
  ASSERT_GE(played["numberPlayGame"].get<int>(), 1);
  ASSERT_EQ(played["journeyLevel"], 2);

  // Nothing is played after this start, so the values the game has loaded can only match if the
  // new server took them from the folder.
  StartAndReachHome(false);
  const auto& state = *PlayerData::storageData;
  EXPECT_EQ(state.numberPlayGame, played["numberPlayGame"].get<int>());
  EXPECT_EQ(state.JourneyLevel, played["journeyLevel"].get<int>());
  EXPECT_EQ(OrvaneTeam::PlayerResourceExts::GetCurrency(state, OrvaneTeam::CurrencyId::coin).ToString(),
            std::to_string(played["currencies"].value("coin", 0LL)));

  // The folder still holds the played state here, so a zero count shows that the flag overrides
  // it, both in the game and on the server.
  StartAndReachHome(true);
  EXPECT_EQ(PlayerData::storageData->numberPlayGame, 0);
  EXPECT_EQ(Storage(*server, server->IssueTokens().accessToken)["numberPlayGame"], 0);
}

}  // namespace
