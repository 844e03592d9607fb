/*
 * Starts the development server on a loopback port and plays the game client against it over HTTP,
 * checking the JSON envelopes it answers with. The fixture gives each test a running server and a
 * client; the usual path is to log in, keep the access token and pass it to the Get and Post
 * helpers, which return the parsed body. Tests steer the server directly where HTTP cannot, by
 * moving its clock, issuing tokens, delaying or failing replies and reading its request log. The
 * later tests build servers from their own options, to check what the state file keeps across a
 * restart and how broken fixtures are refused.
 */
#include "devserver/DevServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using nlohmann::json;
using pallowin::devserver::DevServer;
using pallowin::devserver::DevServerError;
using pallowin::devserver::DevServerOptions;
using namespace std::chrono_literals;

// The steady clock's tick count in the name keeps repeated runs from meeting each other's
// leftovers. The caller removes the directory when it is done.
std::filesystem::path TempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("devserver_" + name + "_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(dir);
  return dir;
}

// GoogleTest builds a new fixture object for each test, so tokens, requests and clock changes in
// one test do not reach the server object of another.
class DevServerTest : public ::testing::Test {
 protected:
  void SetUp() override { StartServer({}); }
  // Stop can run twice on the same server, because the restart test stops it before removing its
  // directory. It therefore has to accept a repeated call.
  void TearDown() override {
    if (server_) server_->Stop();
  }

  // Replaces the running server, if there is one. The old server is stopped before the new one is
  // constructed, so two servers with the same statePath do not run side by side. Port 0 lets the
  // system pick a free port, and Start returns it; the client must be rebuilt each time because
  // that port can differ.
  void StartServer(DevServerOptions options) {
    if (server_) server_->Stop();
    server_ = std::make_unique<DevServer>(std::move(options));
    const int port = server_->Start(0);
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port);
    // Both limits are given as seconds and microseconds. They make a server that hangs fail the
    // test instead of blocking the run.
    client_->set_connection_timeout(2, 0);
    client_->set_read_timeout(5, 0);
  }

  httplib::Headers Auth(const std::string& token) const { return {{"Authorization", "Bearer " + token}}; }

  // An empty token sends no Authorization header at all, which is how the tests ask as a
  // signed-out client. Without a reply the test is marked failed, a null value is returned and
  // status stays untouched. A body that is not JSON throws from parse, which also fails the test.
  json Get(const std::string& path, const std::string& token = "", int* status = nullptr) {
    auto res = client_->Get(path.c_str(), token.empty() ? httplib::Headers{} : Auth(token));
    EXPECT_TRUE(res) << path;
    if (!res) return json();
    if (status) *status = res->status;
    return json::parse(res->body);
  }

  // Works as Get does, with the body sent as JSON text. A default json() goes out as the four
  // letters null, not as an empty body.
  json Post(const std::string& path, const json& body, const std::string& token = "", int* status = nullptr) {
    auto res = client_->Post(path.c_str(), token.empty() ? httplib::Headers{} : Auth(token), body.dump(),
                             "application/json");
    EXPECT_TRUE(res) << path;
    if (!res) return json();
    if (status) *status = res->status;
    return json::parse(res->body);
  }

  // Signs in through the platform route, which needs no registration first, and reaches the dev
  // player. The tests that use it start from that player's data, such as 5000 coins.
  std::string Login() {
    const json reply = Post("/api/pallowin/auth/google", {{"serverAuthCode", "code-from-the-platform"}});
    EXPECT_EQ(reply["code"], 20000);
    return reply["data"]["accessToken"].get<std::string>();
  }

  // Members are destroyed in reverse order, so the client goes before the server it is connected
  // to.
  std::unique_ptr<DevServer> server_;
  std::unique_ptr<httplib::Client> client_;
};

TEST_F(DevServerTest, AccountLoginAndRefreshIssueTokensThatOpenProtectedPaths) {
  json reply = Post("/api/pallowin/auth/register",
                    {{"username", "momo"}, {"password", "s3cret"}, {"displayName", "Momo"}, {"email", "m@x.io"}});
  ASSERT_EQ(reply["code"], 20000);
  // The password differs from the first registration, so the refusal with 40009 rests on the user
  // name alone.
  EXPECT_EQ(Post("/api/pallowin/auth/register", {{"username", "momo"}, {"password", "x"}})["code"], 40009);
  EXPECT_EQ(Post("/api/pallowin/auth/login", {{"username", "momo"}, {"password", "wrong"}})["code"], 40001);

  reply = Post("/api/pallowin/auth/login", {{"username", "momo"}, {"password", "s3cret"}});
  ASSERT_EQ(reply["code"], 20000);
  const json tokens = reply["data"];
  // The expiry times are checked as strings too, not as numbers.
  for (const char* key : {"accessToken", "refreshToken", "accessTokenExpiry", "refreshTokenExpiry"}) {
    ASSERT_TRUE(tokens[key].is_string()) << key;
  }
  const std::string access = tokens["accessToken"];
  reply = Get("/api/pallowin/game/user", access);
  ASSERT_EQ(reply["code"], 20000);
  EXPECT_EQ(reply["profile"]["displayName"], "Momo");

  // The refresh token travels in the body and no access token is sent, so a client whose access
  // token has run out can still renew.
  reply = Post("/api/pallowin/auth/refresh-token", {{"refreshToken", tokens["refreshToken"]}});
  ASSERT_EQ(reply["code"], 20000);
  const std::string renewed = reply["data"]["accessToken"];
  EXPECT_NE(renewed, access);
  EXPECT_EQ(Get("/api/pallowin/game/user", renewed)["code"], 20000);
  EXPECT_EQ(Get("/api/pallowin/game/user", access)["code"], 40012) << "the refreshed pair replaces the old one";
  // Using the same refresh token a second time fails, so each one works once. A client must store
  // the new pair before it drops the old one.
  EXPECT_EQ(Post("/api/pallowin/auth/refresh-token", {{"refreshToken", tokens["refreshToken"]}})["code"], 40012);
}

TEST_F(DevServerTest, MissingUnknownAndExpiredTokensAnswerSessionExpired) {
  const std::string token = Login();
  // No token, an unknown token and, further down, an expired one share code 40012, so the client
  // can handle them alike.
  EXPECT_EQ(Get("/api/pallowin/inventory")["code"], 40012);
  EXPECT_EQ(Get("/api/pallowin/inventory", "not-a-token")["code"], 40012);
  EXPECT_EQ(Get("/api/pallowin/shop/info", "not-a-token")["code"], 40012);
  EXPECT_EQ(Get("/api/pallowin/inventory", token)["code"], 20000);

  // Moves the server's clock instead of sleeping. One second past the hour is enough to show that
  // an access token does not outlive one hour.
  server_->AdvanceClock(std::chrono::hours(1) + 1s);
  const json expired = Get("/api/pallowin/inventory", token);
  EXPECT_EQ(expired["code"], 40012);
  // The code is the same as for an unknown token; only the message tells that this one was known
  // and ran out.
  EXPECT_EQ(expired["message"], "Access token expired");
  // A token issued after the clock moved is accepted, which shows that the refusal above came from
  // the age of the old token.
  EXPECT_EQ(Get("/api/pallowin/inventory", server_->IssueTokens().accessToken)["code"], 20000);

  server_->RevokeAllTokens();
  EXPECT_EQ(Get("/api/pallowin/inventory", token)["code"], 40012);
}

TEST_F(DevServerTest, DownloadStepsAnswerTheRecordsTheClientReads) {
  const std::string token = Login();

  json reply = Get("/api/pallowin/game/init", token);
  ASSERT_EQ(reply["code"], 20000);
  // This is a reference into reply, as are event and storage below. Each must be used before reply
  // is assigned again, since the assignment destroys the values it refers to.
  const json& config = reply["data"]["config"];
  for (const char* key : {"encounters", "encounterTypes", "environments", "events", "items", "journey", "rarities",
                          "skills", "talentTrees", "currencies", "quests", "gameIdleReward", "shopGuild",
                          "dungeonConfig", "stoneConfig"}) {
    EXPECT_TRUE(config.contains(key)) << key;
  }
  EXPECT_TRUE(reply["data"]["userData"]["dataStorage"].is_object());
  const json& event = reply["data"]["eventSystem"].at(0);
  EXPECT_EQ(event["eventId"], "event_sevenday");
  ASSERT_TRUE(event["data"].is_string()) << "the event's own state travels as JSON text";
  // The text has to be parsed a second time, because the first parse leaves it as one string
  // inside the reply.
  const json sevenDay = json::parse(event["data"].get<std::string>());
  EXPECT_EQ(sevenDay["dayToClaim"], 1);
  EXPECT_EQ(sevenDay["reward"].size(), 7u);

  reply = Get("/api/pallowin/game/user", token);
  ASSERT_EQ(reply["code"], 20000);
  EXPECT_TRUE(reply["userId"].is_string());
  EXPECT_TRUE(reply["profile"]["avatarId"].is_string());
  const json& storage = reply["data"]["dataStorage"];
  // Comparing the whole object also fails on an extra or missing currency, not just on a wrong
  // amount.
  EXPECT_EQ(storage["currencies"], json({{"coin", 5000}, {"gem", 1500}, {"meat", 500}, {"hammer", 500}}));
  // All four slots are present even when unused: the first holds the Rabbit, and the second is
  // marked empty by an empty userCharacterId rather than by null.
  EXPECT_EQ(storage["heroSlots"].size(), 4u);
  EXPECT_EQ(storage["heroSlots"][0]["characterName"], "Rabbit");
  EXPECT_EQ(storage["heroSlots"][1]["userCharacterId"], "");
  // The trailing Z marks the time as UTC in ISO 8601 form.
  EXPECT_TRUE(storage["userStateOfflineReward"]["lastUpdateTime"].get<std::string>().ends_with("Z"));

  reply = Get("/api/pallowin/equip/user-character", token);
  ASSERT_EQ(reply["code"], 20000);
  ASSERT_GE(reply["data"].size(), 3u);
  // The same field name holds the text "Rabbit" in a hero slot above but a number here, so the two
  // replies cannot share one reader for it.
  EXPECT_TRUE(reply["data"][0]["characterName"].is_number_integer()) << "enumerations travel as numbers";

  reply = Get("/api/pallowin/talent-tree", token);
  ASSERT_EQ(reply["code"], 20000);
  // The key is matched letter by letter, so its spelling must stay as it is here and in the reply.
  EXPECT_TRUE(reply["data"]["userTalent"].contains("coundefBonusRanktUp"));
  EXPECT_EQ(reply["data"]["nextStatsPrice"].size(), 3u);
  EXPECT_TRUE(reply["data"]["currencies"].is_object());

  reply = Get("/api/pallowin/equip/user-item", token);
  ASSERT_EQ(reply["code"], 20000);
  EXPECT_EQ(reply["data"][0]["heroSlot"], 0);

  reply = Get("/api/pallowin/inventory", token);
  ASSERT_EQ(reply["code"], 20000);
  EXPECT_TRUE(reply["data"][0]["configId"].is_string());

  reply = Get("/api/pallowin/shop/info", token);
  ASSERT_EQ(reply["code"], 20000);
  for (const char* key : {"currencies", "chest", "chooseCount", "pityCount", "freeChests", "dailyPacks"}) {
    EXPECT_TRUE(reply["data"].contains(key)) << key;
  }
}

TEST_F(DevServerTest, JourneyStartReturnsDaysAndTheEndRaisesTheLevel) {
  const std::string token = Login();
  // No journey has been started yet, so there is nothing to end and the server answers 40010.
  EXPECT_EQ(Post("/api/pallowin/journey/end", {{"type", 0}, {"dungeonType", 0}, {"isWinner", true}}, token)["code"],
            40010);

  json reply = Post("/api/pallowin/journey/start", {{"type", 0}, {"dungeonType", 0}, {"tutorialIndex", -1}}, token);
  ASSERT_EQ(reply["code"], 20000);
  const json& data = reply["data"];
  EXPECT_FALSE(data["journeyId"].get<std::string>().empty());
  EXPECT_TRUE(data["monsterStrengthRate"].is_number());
  ASSERT_FALSE(data["events"].empty());
  for (std::size_t i = 0; i < data["events"].size(); ++i) {
    const json& day = data["events"][i];
    // Days count from 1 while the array counts from 0: the entry at index 0 must carry number 1.
    EXPECT_EQ(day["number"], i + 1);
    EXPECT_FALSE(day["id"].get<std::string>().empty());
    EXPECT_TRUE(day["type"].is_number_integer());
  }
  // Read while the journey is still open, so 25 is the energy after the start and before any
  // effect of the end.
  EXPECT_EQ(Get("/api/pallowin/game/user", token)["data"]["dataStorage"]["energy"], 25);

  reply = Post("/api/pallowin/journey/end", {{"type", 0}, {"dungeonType", 0}, {"isWinner", true}}, token);
  ASSERT_EQ(reply["code"], 20000);
  EXPECT_EQ(reply["data"]["journeyLevel"], 2);
  EXPECT_TRUE(reply["data"]["currencies"].is_object());
  // The level is read again through the download, to show that it was stored and not just reported
  // in the reply to the end call.
  EXPECT_EQ(Get("/api/pallowin/game/user", token)["data"]["dataStorage"]["journeyLevel"], 2);

  // A journey type that the server does not accept is refused as a bad request with 40000.
  EXPECT_EQ(Post("/api/pallowin/journey/start", {{"type", 7}, {"dungeonType", 0}, {"tutorialIndex", -1}}, token)["code"],
            40000);
}

TEST_F(DevServerTest, SevenDayRewardIsClaimedOncePerServerDay) {
  const std::string token = Login();
  json reply = Post("/api/pallowin/event/claim-reward", {{"eventId", "event_sevenday"}}, token);
  ASSERT_EQ(reply["code"], 20000);
  EXPECT_EQ(reply["data"]["items"][0]["configId"], "coin");
  EXPECT_EQ(reply["data"]["items"][0]["amount"], 100);
  const json state = json::parse(reply["data"]["baseEventResponse"]["data"].get<std::string>());
  // The braces build the object {"1": 1}. Its key is the day as text, because JSON keys are
  // strings, and dayToClaim moves on from 1 to 2.
  EXPECT_EQ(state["claimedDays"], json({{"1", 1}}));
  EXPECT_EQ(state["dayToClaim"], 2);
  // The starting 5000 coins plus the reward of 100 give 5100, so the claim reached the wallet
  // itself.
  EXPECT_EQ(Get("/api/pallowin/game/user", token)["data"]["dataStorage"]["currencies"]["coin"], 5100);

  // The clock has not moved since the first claim, so a second one on the same server day answers
  // 40003.
  EXPECT_EQ(Post("/api/pallowin/event/claim-reward", {{"eventId", "event_sevenday"}}, token)["code"], 40003);
  server_->AdvanceClock(std::chrono::hours(24));
  // A jump of 24 hours also outlasts the one-hour access token, so the claim needs a fresh one.
  // With the old token it would answer 40012 and say nothing about the reward.
  const std::string later = server_->IssueTokens().accessToken;
  EXPECT_EQ(Post("/api/pallowin/event/claim-reward", {{"eventId", "event_sevenday"}}, later)["code"], 20000);
  EXPECT_EQ(Post("/api/pallowin/event/get", {{"eventId", "nope"}}, later)["code"], 40004);
}

TEST_F(DevServerTest, ProfileWalletAndLeaderboardAnswerRealData) {
  const std::string token = Login();
  EXPECT_EQ(Post("/api/pallowin/user/update-display-name", {{"stringRequest", "Pip"}}, token)["code"], 20000);
  EXPECT_EQ(Post("/api/pallowin/user/update-avatar", {{"stringRequest", "Hamster"}}, token)["code"], 20000);
  // The avatar must be one that the server knows. The leaderboard check below still finds Hamster,
  // so the refused name left the earlier choice in place.
  EXPECT_EQ(Post("/api/pallowin/user/update-avatar", {{"stringRequest", "Slime"}}, token)["code"], 40000);

  json reply = Get("/api/pallowin/leaderboard?type=1&scope=0&seasonId=1", token);
  ASSERT_EQ(reply["code"], 20000);
  EXPECT_EQ(reply["data"]["player"]["userName"], "Pip");
  EXPECT_EQ(reply["data"]["player"]["avatarId"], "Hamster");
  EXPECT_EQ(reply["data"]["leaderBoard"][0]["rank"], 1);

  reply = Get("/api/pallowin/wallet/info", token);
  ASSERT_EQ(reply["code"], 20000);
  EXPECT_TRUE(reply["data"]["walletAddress"].contains("futurepass"));
  // The request body here is the JSON text null, which the server has to accept for this call.
  reply = Post("/api/pallowin/wallet/connect", json(), token);
  ASSERT_EQ(reply["code"], 20000);
  ASSERT_TRUE(reply["data"].is_string());
  // The data is itself JSON text, so it is parsed once more to reach the address inside.
  EXPECT_FALSE(json::parse(reply["data"].get<std::string>())["url"].get<std::string>().empty());

  // A subsystem that the stand-in does not serve yet still answers an envelope.
  reply = Post("/api/pallowin/guild/attack-boss", json::object(), token);
  EXPECT_EQ(reply["code"], 50001);
  int status = 0;
  // An unknown path still answers an envelope that the client can parse, with code 40004 in the
  // body and 404 as the HTTP status.
  EXPECT_EQ(Get("/api/pallowin/no-such-path", token, &status)["code"], 40004);
  EXPECT_EQ(status, 404);
}

TEST_F(DevServerTest, RequestLogRecordsWhatArrived) {
  const std::string token = Login();
  // Drops the login request from the log, so that the three requests below are the only entries
  // and their indexes are known.
  server_->ClearRequests();
  Get("/api/pallowin/leaderboard?type=1&scope=0&seasonId=1", token);
  Post("/api/pallowin/equip/upgrade-level?slotNumber=0", json::object(), token);
  // Sent without a token, which is what the check for a missing Authorization header on the third
  // entry relies on. The body is an array holding one object.
  Post("/api/event/Event/post-events", json::array({{{"eventName", "resources_spend"}}}));

  const auto log = server_->Requests();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].method, "GET");
  EXPECT_EQ(log[0].path, "/api/pallowin/leaderboard");
  // The address is split at the question mark, which is kept in neither part.
  EXPECT_EQ(log[0].query, "type=1&scope=0&seasonId=1");
  // The client sends the name as Authorization, so finding it in lower case shows that the lookup
  // ignores case.
  EXPECT_EQ(log[0].Header("authorization"), "Bearer " + token);
  EXPECT_EQ(log[1].body, "{}");
  EXPECT_EQ(log[1].Header("Content-Type"), "application/json");
  EXPECT_FALSE(log[2].HasHeader("Authorization"));
  // The path is given without its leading slash and the request carried a query, yet it matches:
  // neither counts in the comparison.
  EXPECT_EQ(server_->RequestsTo("api/pallowin/equip/upgrade-level").size(), 1u);
}

TEST_F(DevServerTest, SlowReplyAndForcedFailureHooks) {
  const std::string token = Login();
  // Set here without the leading slash and cleared below with it. Both forms must name the same
  // path, or the delay would still hold the later request.
  server_->SetReplyDelay("api/pallowin/inventory", 2s);
  // The second argument is in microseconds, so the client waits 100 ms, far less than the 2 s
  // delay.
  client_->set_read_timeout(0, 100 * 1000);
  // Calls the client directly, because the Get helper would count the missing reply as a failure.
  EXPECT_FALSE(client_->Get("/api/pallowin/inventory", Auth(token))) << "the reply is held past the time-out";
  server_->SetReplyDelay("/api/pallowin/inventory", 0ms);
  client_->set_read_timeout(5, 0);
  EXPECT_EQ(Get("/api/pallowin/inventory", token)["code"], 20000);

  // The status and the body are both given by the test and come back as they are. The hook covers
  // one request: the same path answers normally right after.
  server_->FailNextRequest("api/pallowin/game/init", 500, R"({"code":50000,"message":"down","data":null})");
  int status = 0;
  const json failed = Get("/api/pallowin/game/init", token, &status);
  EXPECT_EQ(status, 500);
  EXPECT_EQ(failed["message"], "down");
  EXPECT_EQ(Get("/api/pallowin/game/init", token, &status)["code"], 20000);
  EXPECT_EQ(status, 200);
}

TEST_F(DevServerTest, EachRegisteredAccountHasItsOwnPlayerAndARestartKeepsThemAll) {
  const auto dir = TempDir("players");
  DevServerOptions options;
  options.statePath = dir / "state.json";
  // Replaces the server from SetUp, which ran with default options, by one that keeps its state in
  // the temporary directory.
  StartServer(options);
  const std::string dev = Login();
  const auto registerAs = [&](const char* name, const char* display) {
    const json reply = Post("/api/pallowin/auth/register",
                            {{"username", name}, {"password", "pw"}, {"displayName", display}, {"email", "m@x.io"}});
    EXPECT_EQ(reply["code"], 20000) << reply.dump();
    return reply["data"]["accessToken"].get<std::string>();
  };
  const std::string alice = registerAs("alice", "Alice");
  const std::string bob = registerAs("bob", "Bob");
  // The snapshots are taken after both registrations and before bob does anything, so any later
  // difference in the other two players would come from him.
  const json devBefore = Get("/api/pallowin/game/user", dev);
  const json aliceBefore = Get("/api/pallowin/game/user", alice);
  const json bobBefore = Get("/api/pallowin/game/user", bob);
  EXPECT_EQ(aliceBefore["profile"]["displayName"], "Alice");
  EXPECT_EQ(aliceBefore["profile"]["email"], "m@x.io");
  EXPECT_EQ(bobBefore["profile"]["displayName"], "Bob");
  EXPECT_EQ(devBefore["profile"]["displayName"], "Player") << "a registration never renames the dev player";
  const std::string aliceId = aliceBefore["data"]["userId"];
  EXPECT_NE(aliceId, bobBefore["data"]["userId"].get<std::string>());
  EXPECT_NE(aliceId, devBefore["data"]["userId"].get<std::string>());
  EXPECT_EQ(aliceBefore["data"]["dataStorage"]["journeyLevel"], 1) << "a registered player starts as a new one";

  // Bob renames, spends and plays a journey: only his player changes.
  ASSERT_EQ(Post("/api/pallowin/user/update-display-name", {{"stringRequest", "Robert"}}, bob)["code"], 20000);
  // This is the call that spends: the check on bob's currencies below expects them to differ from
  // his snapshot.
  ASSERT_EQ(Post("/api/pallowin/equip/upgrade-level?slotNumber=0", json::object(), bob)["code"], 20000);
  ASSERT_EQ(Post("/api/pallowin/journey/start", {{"type", 0}, {"dungeonType", 0}, {"tutorialIndex", -1}}, bob)["code"],
            20000);
  ASSERT_EQ(Post("/api/pallowin/journey/end", {{"type", 0}, {"dungeonType", 0}, {"isWinner", true}}, bob)["code"],
            20000);
  // Bob's journey has already ended by now. Alice never started one, so her call must answer
  // 40010, as it does for a player with no journey.
  EXPECT_EQ(Post("/api/pallowin/journey/end", {{"type", 0}, {"dungeonType", 0}, {"isWinner", true}}, alice)["code"],
            40010)
      << "bob's journey is not alice's";
  const json bobAfter = Get("/api/pallowin/game/user", bob);
  EXPECT_EQ(bobAfter["profile"]["displayName"], "Robert");
  EXPECT_EQ(bobAfter["data"]["dataStorage"]["journeyLevel"], 2);
  EXPECT_NE(bobAfter["data"]["dataStorage"]["currencies"], bobBefore["data"]["dataStorage"]["currencies"]);
  // Downloads the player again and compares the profile, currencies, energy and journey level with
  // the snapshot. The name passed in tells which player, and at which stage, a failed check
  // belongs to.
  const auto unchanged = [&](const std::string& token, const json& before, const char* who) {
    const json now = Get("/api/pallowin/game/user", token);
    EXPECT_EQ(now["profile"], before["profile"]) << who;
    EXPECT_EQ(now["data"]["dataStorage"]["currencies"], before["data"]["dataStorage"]["currencies"]) << who;
    EXPECT_EQ(now["data"]["dataStorage"]["energy"], before["data"]["dataStorage"]["energy"]) << who;
    EXPECT_EQ(now["data"]["dataStorage"]["journeyLevel"], before["data"]["dataStorage"]["journeyLevel"]) << who;
  };
  unchanged(alice, aliceBefore, "alice");
  unchanged(dev, devBefore, "the dev player");

  // A restart keeps every player apart, and a password sign-in reaches the account's own.
  StartServer(options);
  unchanged(alice, aliceBefore, "alice after a restart");
  unchanged(dev, devBefore, "the dev player after a restart");
  EXPECT_EQ(Get("/api/pallowin/game/user", bob)["profile"]["displayName"], "Robert");
  const json login = Post("/api/pallowin/auth/login", {{"username", "alice"}, {"password", "pw"}});
  ASSERT_EQ(login["code"], 20000);
  EXPECT_EQ(Get("/api/pallowin/game/user", login["data"]["accessToken"])["profile"]["displayName"], "Alice");

  // Deleting bob's account leaves alice and the dev player as they were.
  ASSERT_EQ(Post("/api/pallowin/game/delete-user", json::object(), bob)["code"], 20000);
  // Deleting the account also ends its session, so a token that worked a moment ago now answers
  // 40012.
  EXPECT_EQ(Get("/api/pallowin/game/user", bob)["code"], 40012);
  // A deleted account answers 40001, the same code as a wrong password.
  EXPECT_EQ(Post("/api/pallowin/auth/login", {{"username", "bob"}, {"password", "pw"}})["code"], 40001);
  unchanged(alice, aliceBefore, "alice after bob left");
  unchanged(dev, devBefore, "the dev player after bob left");
  // The server is stopped before its directory is removed, so it is no longer running when its
  // state file goes away. TearDown then stops it once more.
  server_->Stop();
  std::filesystem::remove_all(dir);
}

TEST(DevServerStateTest, AStateFileFromBeforePlayersWereKeptApartStillLoads) {
  const auto dir = TempDir("oldstate");
  DevServerOptions options;
  options.statePath = dir / "state.json";
  {
    // This server is never started: the request is handed straight to HandleRequest, without a
    // port or a client. The block ends its life before the state file is read and rewritten.
    DevServer server(options);
    pallowin::devserver::RecordedRequest request;
    request.method = "POST";
    request.path = "/api/pallowin/auth/register";
    request.headers = {{"Content-Type", "application/json"}};
    request.body = R"({"username":"momo","password":"pw","displayName":"Momo"})";
    ASSERT_EQ(json::parse(server.HandleRequest(request).body)["code"], 20000);
    server.Stop();
  }
  // Such a file has the accounts and the one player, nothing more: its accounts share that player.
  json old = json::parse(std::ifstream(options.statePath));
  // Removing these two keys turns a file just written into the older layout, so the test needs no
  // stored sample.
  old.erase("players");
  old.erase("playerCounter");
  // The temporary stream closes at the end of this statement, so the text is fully written before
  // the next server reads it.
  std::ofstream(options.statePath) << old.dump();
  DevServer server(options);
  httplib::Client client("127.0.0.1", server.Start(0));
  auto res = client.Post("/api/pallowin/auth/login", R"({"username":"momo","password":"pw"})", "application/json");
  ASSERT_TRUE(res);
  const json login = json::parse(res->body);
  ASSERT_EQ(login["code"], 20000);
  res = client.Get("/api/pallowin/game/user",
                   {{"Authorization", "Bearer " + login["data"]["accessToken"].get<std::string>()}});
  ASSERT_TRUE(res);
  // The expected name comes from the single player in the file, not from the "Momo" given at
  // registration, because the account now falls back to that shared player.
  EXPECT_EQ(json::parse(res->body)["profile"]["displayName"], old["player"]["profile"]["displayName"]);
  server.Stop();
  std::filesystem::remove_all(dir);
}

TEST(DevServerStateTest, StateFileKeepsTheGameButNoSecretInTheClear) {
  const auto dir = TempDir("state");
  DevServerOptions options;
  options.statePath = dir / "state.json";
  std::string access;
  {
    // The server lives only inside this block, so it has stopped and been destroyed before the
    // file is read below.
    DevServer server(options);
    httplib::Client client("127.0.0.1", server.Start(0));
    client.set_read_timeout(5, 0);
    auto res = client.Post("/api/pallowin/auth/register", R"({"username":"momo","password":"hunter22"})",
                           "application/json");
    ASSERT_TRUE(res);
    access = json::parse(res->body)["data"]["accessToken"];
    res = client.Post("/api/pallowin/user/update-display-name", {{"Authorization", "Bearer " + access}},
                      R"({"stringRequest":"Keeper"})", "application/json");
    ASSERT_TRUE(res);
    server.Stop();
  }
  std::ifstream in(options.statePath);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The password and the access token are searched for exactly as the client knows them; neither
  // may appear anywhere in the file.
  EXPECT_EQ(text.find("hunter22"), std::string::npos);
  EXPECT_EQ(text.find(access), std::string::npos);

  DevServer reloaded(options);
  httplib::Client client("127.0.0.1", reloaded.Start(0));
  client.set_read_timeout(5, 0);
  // The token was not found in the file as plain text, yet the restarted server must still
  // recognise it and lead it to the same player.
  auto res = client.Get("/api/pallowin/game/user", {{"Authorization", "Bearer " + access}});
  ASSERT_TRUE(res);
  const json reply = json::parse(res->body);
  EXPECT_EQ(reply["code"], 20000) << "sessions survive a restart";
  EXPECT_EQ(reply["profile"]["displayName"], "Keeper");
  // The password has to be checked after a restart too, although the file does not hold it as
  // typed.
  res = client.Post("/api/pallowin/auth/login", R"({"username":"momo","password":"hunter22"})", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(json::parse(res->body)["code"], 20000);
  reloaded.Stop();
  std::filesystem::remove_all(dir);
}

TEST(DevServerFixtureTest, BadFixturesFailWithTheFileNamed) {
  const auto dir = TempDir("fixtures");
  // Starts from a full set of good fixtures and spoils just player.json, so the error can be
  // traced to that one file.
  std::filesystem::copy(DevServerOptions::DefaultFixturesDir(), dir, std::filesystem::copy_options::recursive);
  DevServerOptions options;
  options.fixturesDir = dir;

  // Each pair holds the file's content and a piece of the message it must cause. The second
  // content is valid JSON, but its 3000000000 coins exceed 2147483647, the largest signed 32-bit
  // value.
  const std::pair<std::string, std::string> cases[] = {
      {"{ not json", "player.json: is not valid JSON"},
      {R"({"userId":"u","profile":{},"dataStorage":{"currencies":{"coin":3000000000,"gem":0,"meat":0,"hammer":0}}})",
       "does not fit a 32-bit integer"},
      {R"([1,2])", "player.json: must be a JSON object"},
  };
  for (const auto& [content, message] : cases) {
    std::ofstream(dir / "player.json", std::ios::trunc) << content;
    try {
      // The fixtures are read while the server is constructed, so no Start is needed. Reaching the
      // next line means that the bad content was accepted.
      DevServer server(options);
      ADD_FAILURE() << "accepted: " << content;
    } catch (const DevServerError& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
  }
  std::filesystem::remove(dir / "shop.json");
  // Puts a good player.json back, so that the missing shop.json is the only thing left that can
  // make the constructor throw.
  std::filesystem::copy_file(DevServerOptions::DefaultFixturesDir() / "player.json", dir / "player.json",
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_THROW(DevServer{options}, DevServerError);
  std::filesystem::remove_all(dir);
}

}  // namespace
