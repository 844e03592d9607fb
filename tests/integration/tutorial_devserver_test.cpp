// The stand-in server's side of the first-time tutorial: the new-player sample, the days of the two tutorial
// battles, the recorded steps sent back at sign-in, and the blue stone the guild step grants.
#include "devserver/DevServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

namespace {

using nlohmann::json;
using pallowin::devserver::DevServer;
using pallowin::devserver::DevServerOptions;

// Each test calls Start itself, because the options differ. Start signs in and keeps the token
// that Post and Get then send as a bearer header.
class TutorialServer : public ::testing::Test {
 protected:
  // Port 0 lets the system pick a free port, which Start returns for the client. On a first start
  // token_ is empty, so the sign-in goes out without a header; on a second start the old token is
  // sent and then replaced.
  void Start(DevServerOptions options) {
    server_ = std::make_unique<DevServer>(std::move(options));
    const int port = server_->Start(0);
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port);
    client_->set_read_timeout(5, 0);
    token_ = Post("/api/pallowin/auth/google", {{"serverAuthCode", "code-from-the-platform"}})["data"]["accessToken"];
  }
  // A test may already have stopped the server itself, so Stop has to accept a second call.
  void TearDown() override {
    if (server_) server_->Stop();
  }

  // Returns the whole reply, so callers can check its code, whereas Get returns only the data
  // member. A failed transfer is recorded as a test failure and gives a null json.
  json Post(const std::string& path, const json& body) {
    httplib::Headers headers;
    if (!token_.empty()) headers = {{"Authorization", "Bearer " + token_}};
    auto res = client_->Post(path.c_str(), headers, body.dump(), "application/json");
    EXPECT_TRUE(res) << path;
    return res ? json::parse(res->body) : json();
  }
  json Get(const std::string& path) {
    auto res = client_->Get(path.c_str(), {{"Authorization", "Bearer " + token_}});
    EXPECT_TRUE(res) << path;
    return res ? json::parse(res->body)["data"] : json();
  }
  // Adds up the amounts of all matching entries, so no entry at all gives 0.
  int BlueStones() {
    int total = 0;
    for (const json& item : Get("/api/pallowin/inventory"))
      if (item.value("configId", "") == "blue_stone") total += item.value("amount", 0);
    return total;
  }

  static DevServerOptions NewPlayer() {
    DevServerOptions options;
    options.newPlayer = true;
    return options;
  }

  std::unique_ptr<DevServer> server_;
  std::unique_ptr<httplib::Client> client_;
  std::string token_;
};

TEST_F(TutorialServer, TheNewPlayerSampleHasTheTutorialAheadAndWhatItsStepsNeed) {
  Start(NewPlayer());
  const json storage = Get("/api/pallowin/game/user")["dataStorage"];
  EXPECT_TRUE(storage["tutorial"]["doneTutorials"].empty());
  EXPECT_EQ(storage["journeyLevel"], 1);
  EXPECT_EQ(storage["numberPlayGame"], 0);
  // ISO dates compare correctly as text: "2024-12-31" sorts before "2025" at the fourth character,
  // so any time before 2025 passes.
  EXPECT_LT(storage["userStateOfflineReward"]["lastUpdateTime"].get<std::string>(), "2025");
  EXPECT_EQ(BlueStones(), 0);
  // A hero of the roster stands outside the squad.
  std::set<std::string> inSquad;
  // A slot without a userCharacterId puts an empty string in the set, which matches no hero that
  // has an id.
  for (const json& slot : storage["heroSlots"]) inSquad.insert(slot.value("userCharacterId", ""));
  bool outside = false;
  for (const json& hero : Get("/api/pallowin/equip/user-character"))
    outside = outside || (hero.value("type", 0) == 1 && !inSquad.contains(hero.value("id", "")));
  EXPECT_TRUE(outside);

  // The free rare chests of both kinds, opened once each for nothing.
  const long long gems = storage["currencies"]["gem"];
  for (int type : {0, 1}) {
    const json opened = Post("/api/pallowin/shop/open-chest", {{"chestType", type}, {"chestRarity", 1}, {"amount", 1}});
    ASSERT_EQ(opened["code"], 20000) << opened.dump();
    EXPECT_EQ(opened["data"]["currentCurrencies"]["gem"], gems) << type;
  }

  // The sample itself is untouched: the tutorial is behind its player.
  DevServer sample;
  // This server is never started; its state is read directly, without HTTP. With default options
  // all ten steps are already done.
  EXPECT_EQ(json::parse(sample.StateJson())["player"]["dataStorage"]["tutorial"]["doneTutorials"].size(), 10u);
}

TEST_F(TutorialServer, TheTutorialBattlesPlayTheirOwnDays) {
  Start(NewPlayer());
  // The index sent counts from 0 but file names and journey ids count from 1: index 0 is checked
  // against tutorial1.json and tutorial_journey_1.
  for (int index : {0, 1}) {
    const json reply = Post("/api/pallowin/journey/start", {{"type", 2}, {"dungeonType", 0}, {"tutorialIndex", index}});
    ASSERT_EQ(reply["code"], 20000) << reply.dump();
    const json& days = reply["data"]["events"];
    std::ifstream file(DevServerOptions::DefaultContentDir() / "text" / ("tutorial" + std::to_string(index + 1) + ".json"));
    const json content = json::parse(file);
    ASSERT_EQ(days.size(), content["days"].size());
    EXPECT_EQ(days[0]["id"], content["days"][0]["id"]);
    EXPECT_EQ(days[0]["type"], 2) << "a battle first";
    EXPECT_EQ(reply["data"]["journeyName"], "Tutorial");
    EXPECT_EQ(reply["data"]["journeyId"], "tutorial_journey_" + std::to_string(index + 1)) << "the ids the client knows";
    // Each battle is ended as a win before the next starts, so the level check after the loop
    // covers two wins that must leave journeyLevel at 1.
    ASSERT_EQ(Post("/api/pallowin/journey/end", {{"type", 2}, {"dungeonType", 0}, {"isWinner", true}})["code"], 20000);
  }
  EXPECT_EQ(Get("/api/pallowin/game/user")["dataStorage"]["journeyLevel"], 1) << "a tutorial is no journey";
}

TEST_F(TutorialServer, RecordedStepsComeBackAtSignInAndTheGuildStepGrantsOneBlueStone) {
  // The clock ticks in the name keep one run from picking up the state file of another.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tutorial_server_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  DevServerOptions options = NewPlayer();
  options.statePath = dir / "state.json";
  std::filesystem::create_directories(dir);
  // Start takes its options by value, so this passes a copy and the same statePath is still there
  // for the second start.
  Start(options);
  const char* path = "/api/pallowin/adventure/save-tutorial";
  // The guild step is sent twice and accepted both times, yet must add one stone and one list
  // entry.
  for (const char* id : {"Tut_00_First_Level", "Tut_08_Enter_Guild", "Tut_08_Enter_Guild"})
    ASSERT_EQ(Post(path, {{"tutorialId", id}})["code"], 20000);
  EXPECT_EQ(BlueStones(), 1) << "granted once";
  // A body without a tutorialId is refused with 40000, and the list checked below shows that it
  // recorded nothing.
  EXPECT_EQ(Post(path, json::object())["code"], 40000);
  server_->Stop();

  // A new start of the stand-in on the same state: the sign-in download holds the list.
  Start(options);
  // newPlayer is still set on this start, so finding the two steps here shows that the saved state
  // wins over the fresh sample.
  const json done = Get("/api/pallowin/game/user")["dataStorage"]["tutorial"]["doneTutorials"];
  // Two plain strings in braces make a json array, not an object, because an object needs each
  // element to be a key and value pair.
  EXPECT_EQ(done, json({"Tut_00_First_Level", "Tut_08_Enter_Guild"}));
  EXPECT_EQ(BlueStones(), 1);
  // The server is stopped before its state directory is deleted, so it is no longer running on
  // files that are being removed.
  server_->Stop();
  std::filesystem::remove_all(dir);
}

}  // namespace
