// The stand-in's guild raid: the boss on the user guild, the damage report with its daily limit, the reward.
#include "guild_server_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using nlohmann::json;
using pallowin::devserver::DevServer;
using pallowin::devserver::DevServerOptions;
using pallowin::devserver::RecordedRequest;

class GuildRaidServer : public guildtest::GuildServerFixture {
 protected:
  GuildRaidServer() : GuildServerFixture("guild_raid_server_") {}
  json Attack(const std::string& damages) { return Call("POST", "attack-bot", "damages=" + damages, json::object()); }
};

TEST_F(GuildRaidServer, ReportsLowerTheBossTwiceADayAndQueueTheReward) {
  ASSERT_EQ(Post("join", {{"guildId", "guild-sunny"}})["code"], 20000);
  json boss = UserGuild()["data"]["guild"]["guildBoss"];
  EXPECT_EQ(boss["resetTime"], "2026-01-06T00:00:00Z");
  EXPECT_EQ(boss["bossConfig"]["characterName"], 100);
  const double maxHp = boss["bossConfig"]["maxHp"];
  EXPECT_EQ(boss["bossConfig"]["health"], maxHp);

  EXPECT_EQ(Attack("1200")["code"], 20000);
  EXPECT_EQ(Attack("-5")["code"], 40000);
  EXPECT_EQ(Attack("lots")["code"], 40000);
  EXPECT_EQ(Attack("300")["code"], 20000);
  EXPECT_EQ(Attack("1")["code"], 40000);  // two raids a day
  json guild = UserGuild()["data"];
  EXPECT_EQ(guild["guild"]["guildBoss"]["bossConfig"]["health"], maxHp - 1500);
  EXPECT_EQ(guild["memberData"]["attackBossTimeInDay"], 2);

  const long long gems = Gems();
  json claim = Call("POST", "claim-boss-reward");
  ASSERT_EQ(claim["code"], 20000);
  EXPECT_EQ(claim["data"], (json{{"contributePoint", 30}, {"gem", 50}}));
  EXPECT_EQ(Gems(), gems + 50);
  EXPECT_EQ(Call("POST", "claim-boss-reward")["code"], 40003);

  // A new UTC day: the raids are back and the boss is healed for the new period.
  now_ += std::chrono::hours(24);
  token_ = server_->IssueTokens().accessToken;  // the first one has expired meanwhile
  guild = UserGuild()["data"];
  EXPECT_EQ(guild["memberData"]["attackBossTimeInDay"], 0);
  EXPECT_EQ(guild["guild"]["guildBoss"]["bossConfig"]["health"], maxHp);
  EXPECT_EQ(Attack("10")["code"], 20000);
}

TEST_F(GuildRaidServer, OutsideAGuildThereIsNothingToAttackOrClaim) {
  EXPECT_EQ(Attack("10")["code"], 40004);
  EXPECT_EQ(Call("POST", "claim-boss-reward")["code"], 40004);
}

}  // namespace
