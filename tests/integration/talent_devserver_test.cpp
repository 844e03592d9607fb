// The stand-in's talent purchases and idle claims, called without the network.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "devserver/IdleApi.h"
#include "devserver/TalentApi.h"

namespace {

using nlohmann::json;
using pallowin::devserver::DevServer;
using pallowin::devserver::DevServerOptions;
using pallowin::devserver::IdleApi;
using pallowin::devserver::RecordedRequest;
using pallowin::devserver::TalentApi;

class TalentServer : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_);
    // copy_file takes regular files only and throws when the target exists, so the fixtures must
    // lie flat in their directory and dir_ must start empty.
    for (const auto& entry : std::filesystem::directory_iterator(DevServerOptions::DefaultFixturesDir()))
      std::filesystem::copy_file(entry.path(), dir_ / entry.path().filename());
    // The temporary stream closes at the end of this statement, before the same file is opened for
    // writing. The writer below closes the same way, so the file is complete before the server is
    // built.
    json player = json::parse(std::ifstream(dir_ / "player.json"));
    player["dataStorage"]["currencies"]["coin"] = 100000;
    std::ofstream(dir_ / "player.json") << player.dump();
    DevServerOptions options;
    options.fixturesDir = dir_;
    // The token is issued once, and the idle test moves the clock 32 h 9 min in all, so it has to
    // outlast that.
    options.accessTokenLifetime = std::chrono::hours(48);
    server_ = std::make_unique<DevServer>(options);
    server_->SetClock([] { return std::chrono::sys_days{std::chrono::year{2026} / 1 / 5} + std::chrono::hours(9); });
    token_ = server_->IssueTokens().accessToken;
  }
  void TearDown() override {
    server_.reset();
    std::filesystem::remove_all(dir_);
  }

  // Drops the HTTP status: callers judge by the code in the body, 20000 when accepted and 40000
  // when refused. A body that is not JSON makes parse throw, which fails the test.
  json Post(const std::string& path, const std::string& query = "", const std::string& body = "{}") {
    RecordedRequest request;
    request.method = "POST";
    request.path = path;
    request.query = query;
    request.headers = {{"Authorization", "Bearer " + token_}, {"Content-Type", "application/json"}};
    request.body = body;
    return json::parse(server_->HandleRequest(request).body);
  }
  json Buy(int stat) { return Post("/api/pallowin/talent-tree/buy", "stat=" + std::to_string(stat)); }
  json Storage() { return json::parse(server_->StateJson())["player"]["dataStorage"]; }

  std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                               ("talent_server_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::unique_ptr<DevServer> server_;
  std::string token_;
};

TEST(TalentServerRules, PricesBonusesAndIdleSteps) {
  EXPECT_EQ(TalentApi::PriceAtRank(0), 0);
  EXPECT_EQ(TalentApi::PriceAtRank(1), 470);
  EXPECT_EQ(TalentApi::PriceAtRank(2), 660);  // 66.2 -> 66
  EXPECT_EQ(TalentApi::BonusAtRank(2, 0), 16);
  EXPECT_EQ(TalentApi::BonusAtRank(2, 1), 5);
  EXPECT_EQ(TalentApi::BonusAtRank(2, 2), 2);
  // Thirty hours give 72 steps, the twelve-hour limit at ten minutes a step, yet the first step
  // already counts one second past nine minutes. A negative time gives none.
  EXPECT_EQ(IdleApi::Steps(9 * 60), 0);
  EXPECT_EQ(IdleApi::Steps(9 * 60 + 1), 1);
  EXPECT_EQ(IdleApi::Steps(30 * 3600), 72);
  EXPECT_EQ(IdleApi::Steps(-3600), 0);
}

TEST_F(TalentServer, HalfARankPaysOnceAndThirtyPurchasesRankUp) {
  const long long coins = Storage()["currencies"]["coin"];
  long long spent = 0;
  // purchase % 3 runs 1, 2, 0, so each talent gets ten of the thirty purchases, which is all a
  // rank allows it.
  for (int purchase = 1; purchase <= 30; ++purchase) {
    const json reply = Buy(purchase % 3);
    ASSERT_EQ(reply["code"], 20000) << purchase << reply.dump();
    // Indexing a const json needs the key to exist, so each reply must carry an empty list or a
    // null instead of leaving the field out.
    const json& data = reply["data"];
    spent += 470;
    EXPECT_EQ(data["rewardMidLevelTalent"].size(), purchase == 15 ? 1u : 0u) << purchase;
    if (purchase == 15) {
      EXPECT_EQ(data["rewardMidLevelTalent"][0], json({{"type", 1}, {"amount", 500}}));
      EXPECT_EQ(data["userTalent"]["listRankClaimedRewards"]["1"], true);
    }
    EXPECT_EQ(data["nextRankReport"].is_null(), purchase != 30) << purchase;
    if (purchase == 30) {
      EXPECT_EQ(data["nextRankReport"]["newRank"], 2);
      EXPECT_EQ(data["nextRankReport"]["nextRankReward"][0], json({{"code", 0}, {"oldValue", 12}, {"bonusValue", 4}, {"newValue", 16}}));
      EXPECT_EQ(data["userTalent"]["rankTalent"], 2);
      EXPECT_EQ(data["userTalent"]["hpTalentLevel"], 0);
      EXPECT_EQ(data["nextStatsPrice"][0]["price"], 660);
    }
  }
  // 30 x 470 = 14100 spent and 500 paid back at the midpoint: 100000 becomes 86400. This also
  // shows that the type 1 reward goes to the coins.
  EXPECT_EQ(Storage()["currencies"]["coin"], coins - spent + 500);
}

TEST_F(TalentServer, AFullTalentAndAMaximumEnergyRewardAreAnswered) {
  for (int i = 0; i < 10; ++i) ASSERT_EQ(Buy(0)["code"], 20000);
  EXPECT_EQ(Buy(0)["code"], 40000) << "10 per talent in a rank of 30";
  // The refused purchase must not count: ten before it and these twenty, shared by talents 1 and
  // 2, complete the rank of 30.
  for (int i = 0; i < 20; ++i) ASSERT_EQ(Buy(1 + i % 2)["code"], 20000) << i;
  // Rank 4 pays the energy maximum at its midpoint.
  for (int rank = 2; rank < 4; ++rank)
    for (int i = 0; i < 30; ++i) ASSERT_EQ(Buy(i % 3)["code"], 20000) << rank << " " << i;
  json reply;
  // Only the fifteenth answer is kept, the one at the midpoint of rank 4.
  for (int i = 0; i < 15; ++i) reply = Buy(i % 3);
  EXPECT_EQ(reply["data"]["maxEnergy"], 35);
  EXPECT_EQ(Storage()["maxEnergy"], 35);
}

TEST_F(TalentServer, TheIdleClaimPaysWholeStepsUpToTwelveHours) {
  // Sets the starting point for the times below, whatever claim time the fixture holds; what it
  // pays is not checked.
  json first = Post("/api/pallowin/idle/claim");
  ASSERT_EQ(first["code"], 20000);
  server_->AdvanceClock(std::chrono::minutes(9));
  EXPECT_TRUE(Post("/api/pallowin/idle/claim")["data"]["rewards"].empty());
  server_->AdvanceClock(std::chrono::hours(2));
  const long long coins = Storage()["currencies"]["coin"];
  json reply = Post("/api/pallowin/idle/claim");
  ASSERT_EQ(reply["data"]["rewards"].size(), 2u) << "coins and half a meat an hour";
  EXPECT_EQ(reply["data"]["rewards"][1]["amount"], 1);
  EXPECT_EQ(reply["data"]["rewards"][0]["amount"], 22) << "2 h at 11 coins an hour for level 1";
  EXPECT_EQ(Storage()["currencies"]["coin"], coins + 22);
  // Paid for 12 of the 30 hours: 12 x 11 = 132 coins, not 330.
  server_->AdvanceClock(std::chrono::hours(30));
  reply = Post("/api/pallowin/idle/claim");
  EXPECT_EQ(reply["data"]["rewards"][0]["amount"], 132) << "12 hours at most";
}

}  // namespace
