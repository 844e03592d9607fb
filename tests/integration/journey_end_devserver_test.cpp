// The stand-in server's end of a run: the journey end per mode and outcome, and the dungeon finish, which spends
// one ticket and credits its coins once.
#include "devserver/DevServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace {

using nlohmann::json;
using pallowin::devserver::DevServer;

class JourneyEndServer : public ::testing::Test {
 protected:
  void SetUp() override {
    const int port = server_.Start(0);
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port);
    client_->set_read_timeout(5, 0);
    const json reply = Post("/api/pallowin/auth/google", {{"serverAuthCode", "code-from-the-platform"}});
    token_ = reply["data"]["accessToken"].get<std::string>();
  }
  void TearDown() override { server_.Stop(); }

  json Post(const std::string& path, const json& body) {
    httplib::Headers headers;
    if (!token_.empty()) headers = {{"Authorization", "Bearer " + token_}};
    auto res = client_->Post(path.c_str(), headers, body.dump(), "application/json");
    EXPECT_TRUE(res) << path;
    return res ? json::parse(res->body) : json();
  }
  json Storage() {
    auto res = client_->Get("/api/pallowin/game/user", {{"Authorization", "Bearer " + token_}});
    EXPECT_TRUE(res);
    return res ? json::parse(res->body)["data"]["dataStorage"] : json();
  }
  json Start(int mode, int dungeonType) {
    return Post("/api/pallowin/journey/start", {{"type", mode}, {"dungeonType", dungeonType}, {"tutorialIndex", 0}});
  }

  DevServer server_;
  std::unique_ptr<httplib::Client> client_;
  std::string token_;
  json server_days_;
};

TEST_F(JourneyEndServer, EndRaisesTheLevelOnlyForAWonJourney) {
  struct Case {
    int mode;
    bool won;
    int levelAfter;
  };
  for (const Case& c : {Case{0, false, 1}, Case{2, true, 1}, Case{1, false, 1}, Case{0, true, 2}}) {
    ASSERT_EQ(Start(c.mode, 0)["code"], 20000) << c.mode;
    const json reply = Post("/api/pallowin/journey/end", {{"type", c.mode}, {"dungeonType", 0}, {"isWinner", c.won}});
    ASSERT_EQ(reply["code"], 20000) << c.mode << c.won;
    EXPECT_EQ(reply["data"]["journeyLevel"], c.levelAfter) << c.mode << c.won;
    // A repeat of the same end (a retry whose answer was lost) is answered as the first; another end is refused.
    EXPECT_EQ(Post("/api/pallowin/journey/end", {{"type", c.mode}, {"dungeonType", 0}, {"isWinner", c.won}}), reply);
    EXPECT_EQ(Post("/api/pallowin/journey/end", {{"type", c.mode}, {"dungeonType", 0}, {"isWinner", !c.won}})["code"],
              40010);
  }
}

TEST_F(JourneyEndServer, DungeonFinishSpendsOneTicketAndCreditsOnce) {
  const std::string path = "/api/pallowin/Dungeon/finish-dungeon";
  EXPECT_EQ(Post(path, {{"adventureType", 1}})["code"], 40010);  // no run
  const json before = Storage();
  const long long coins = before["currencies"].value("coin", 0LL);
  const int tickets = before["userDungeonData"]["modes"][1]["numberTicket"].get<int>();
  const json started = Start(1, 1);
  ASSERT_EQ(started["code"], 20000);
  server_days_ = started["data"]["events"];
  EXPECT_EQ(Post(path, {{"adventureType", 2}})["code"], 40010);  // not the dungeon being run
  EXPECT_EQ(Post(path, {{"adventureType", 9}})["code"], 40000);

  const json reply = Post(path, {{"adventureType", 1}});
  ASSERT_EQ(reply["code"], 20000);
  ASSERT_TRUE(reply["data"].is_array());
  ASSERT_EQ(reply["data"].size(), 1u);
  EXPECT_EQ(reply["data"][0]["configId"], "coin");
  // The finish's reward, and the floors' own day rewards, which the client banks with the run.
  long long credited = reply["data"][0]["amount"].get<long long>();
  EXPECT_GT(credited, 0);
  for (const json& day : server_days_) {
    for (const json& reward : day["data"]["reward"]) {
      if (reward["reward_type"] == 1) credited += static_cast<long long>(reward["amount"].get<double>());
    }
  }
  const json after = Storage();
  EXPECT_EQ(after["currencies"]["coin"].get<long long>(), coins + credited);
  EXPECT_EQ(after["userDungeonData"]["modes"][1]["numberTicket"], tickets - 1);
  EXPECT_EQ(after["userDungeonData"]["modes"][0]["numberTicket"], before["userDungeonData"]["modes"][0]["numberTicket"]);

  // A repeated finish banks nothing more.
  EXPECT_EQ(Post(path, {{"adventureType", 1}})["code"], 40010);
  EXPECT_EQ(Storage()["currencies"]["coin"].get<long long>(), coins + credited);
}

}  // namespace
