#include "guild_server_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

using nlohmann::json;
using pallowin::devserver::DevServer;
using pallowin::devserver::DevServerOptions;
using pallowin::devserver::RecordedRequest;

// The stand-in's guild edits, join requests and guild shop, answered without a socket.
class GuildEditServer : public guildtest::GuildServerFixture {
 protected:
  GuildEditServer() : GuildServerFixture("guild_edit_server_") {}
  // Looks for the player's entry in every guild, so the player must already be a member; otherwise
  // nothing changes. The points are set, not added.
  void SetPoints(long long points) {
    Restart([&](json& state) {
      for (json& guild : state["guilds"]) {
        for (json& member : guild["members"]) {
          if (member["userId"] == state["player"]["userId"]) member["contributionPoint"] = points;
        }
      }
    });
  }
  // Hands out exactly the founding price, which leaves 0 gems. The reply is returned unchecked so
  // that the caller can assert its code.
  json Created() {
    SetGems(1000);
    return Post("create", {{"name", "Owls"}, {"description", "des"}});
  }
};


TEST_F(GuildEditServer, EmptyTextsAndANullTypeKeepTheirValuesAndARenameCostsAThousandGems) {
  ASSERT_EQ(Created()["code"], 20000);
  // An empty text or a null type means "leave as it is". The later edits copy this body and fill
  // in only what they change.
  const json keep = {{"name", ""}, {"description", ""}, {"type", nullptr}, {"guildIcon", ""}};
  ASSERT_EQ(Post("update-info", keep)["code"], 20000);
  json guild = UserGuild()["data"]["guild"];
  EXPECT_EQ(guild["name"], "Owls");
  EXPECT_EQ(guild["guildDeclaration"], "des");
  // Type 1 is an open guild, the state a new guild starts in.
  EXPECT_EQ(guild["type"], 1);

  json rename = keep;
  rename["name"] = "Hawks";
  EXPECT_EQ(Post("update-info", rename)["code"], 40002) << "no gems left after founding";
  SetGems(1000);
  rename["name"] = "Moon Keep";
  EXPECT_EQ(Post("update-info", rename)["code"], 40009);
  EXPECT_EQ(Gems(), 1000) << "a refused rename costs nothing";
  rename["name"] = "Hawks";
  ASSERT_EQ(Post("update-info", rename)["code"], 20000);
  EXPECT_EQ(Gems(), 0);

  // The name stays empty, so this is no rename and goes through with 0 gems.
  json edit = keep;
  edit["description"] = "Hoot";
  edit["guildIcon"] = "Emblem4";
  edit["type"] = 0;
  ASSERT_EQ(Post("update-info", edit)["code"], 20000);
  // Only the type differs from the accepted edit, so it alone causes the refusal, and the type
  // read back below is still 0.
  edit["type"] = 2;
  EXPECT_EQ(Post("update-info", edit)["code"], 40000);
  guild = UserGuild()["data"]["guild"];
  EXPECT_EQ(guild["name"], "Hawks");
  EXPECT_EQ(guild["guildDeclaration"], "Hoot");
  EXPECT_EQ(guild["guildIcon"], "Emblem4");
  EXPECT_EQ(guild["type"], 0);
}

TEST_F(GuildEditServer, OnlyLeadersHandleRequestsAndAnApprovalAddsTheMember) {
  SetGems(0);
  // Joining succeeds with an empty purse, so it costs nothing.
  ASSERT_EQ(Post("join", {{"guildId", "guild-sunny"}})["code"], 20000);
  EXPECT_EQ(Call("GET", "join-requests")["code"], 40000) << "a Member sees no requests";
  EXPECT_EQ(Post("update-info", {{"name", ""}, {"description", "x"}, {"type", nullptr}, {"guildIcon", ""}})["code"],
            40000);
  // The player must leave first, as founding is refused to someone who is in a guild.
  ASSERT_EQ(Post("leave")["code"], 20000);

  ASSERT_EQ(Created()["code"], 20000);
  const json pending = Call("GET", "join-requests");
  ASSERT_EQ(pending["code"], 20000);
  // A newly founded guild already has two requests waiting.
  ASSERT_EQ(pending["data"].size(), 2u);
  EXPECT_EQ(pending["data"][0]["requestId"], "request-seed-1");
  EXPECT_EQ(pending["data"][0]["userPower"], 1500);

  const json approved = Post("accept-join-request", {{"requestId", "request-seed-1"}});
  ASSERT_EQ(approved["code"], 20000);
  // The reply lists just the member who was added, not the whole guild, which has two members by
  // now. The power of 1500 is taken over from the request.
  ASSERT_EQ(approved["data"]["members"].size(), 1u);
  EXPECT_EQ(approved["data"]["members"][0]["userId"], "npc-request-1");
  EXPECT_EQ(approved["data"]["members"][0]["power"], 1500);
  EXPECT_EQ(Post("accept-join-request", {{"requestId", "request-seed-1"}})["code"], 40004) << "never twice";
  EXPECT_EQ(UserGuild()["data"]["members"].size(), 2u);

  ASSERT_EQ(Post("reject-join-request", {{"requestId", "request-seed-2"}})["code"], 20000);
  EXPECT_TRUE(Call("GET", "join-requests")["data"].empty());
  // One request was approved and the other rejected, so nothing is pending. Both bulk calls still
  // succeed on an empty list.
  const json none = Post("approve-all");
  ASSERT_EQ(none["code"], 20000);
  EXPECT_TRUE(none["data"]["members"].empty());
  EXPECT_EQ(Post("reject-all")["code"], 20000);
}

TEST_F(GuildEditServer, TheShopSellsForPointsWithinEachPeriodsLimit) {
  ASSERT_EQ(Created()["code"], 20000);
  json shop = UserGuild()["data"]["memberData"]["shopGuild"];
  ASSERT_EQ(shop["dailyItems"].size(), 2u);
  EXPECT_EQ(shop["dailyItems"][0]["amountToBuyLeft"], 3);
  // The clock starts on a Monday, so the daily and the weekly reset fall on the same moment. One
  // day later the day has changed but the week has not, which the end of this test relies on.
  EXPECT_EQ(shop["lastDailyItemResetTime"], "2026-01-05T00:00:00Z");
  EXPECT_EQ(shop["lastWeeklyItemResetTime"], "2026-01-05T00:00:00Z") << "a Monday";

  const json coin = {{"ItemId", "daily_guild_coin_pack"}, {"IsDaily", true}};
  EXPECT_EQ(Post("buy-shop-item", coin)["code"], 40002) << "no points yet";
  SetPoints(150);
  // IsDaily selects the list that is searched, so a daily item asked for as a weekly one is not
  // found.
  EXPECT_EQ(Post("buy-shop-item", {{"ItemId", "daily_guild_coin_pack"}, {"IsDaily", false}})["code"], 40004);
  for (int n = 0; n < 3; ++n) ASSERT_EQ(Post("buy-shop-item", coin)["code"], 20000) << n;
  EXPECT_EQ(Post("buy-shop-item", coin)["code"], 40003) << "the daily limit";
  const json state = json::parse(server_->StateJson());
  EXPECT_EQ(state["player"]["dataStorage"]["currencies"]["coin"].get<long long>() % 500, 0);

  SetPoints(200);
  const json gems = Post("buy-shop-item", {{"ItemId", "weekly_random_diamond_pack"}, {"IsDaily", false}});
  ASSERT_EQ(gems["code"], 20000) << gems;
  // The pack costs all 200 points.
  EXPECT_EQ(gems["data"]["contributionPoint"], 0);
  EXPECT_GE(gems["data"]["rewardGemPack"], 30);
  EXPECT_LE(gems["data"]["rewardGemPack"], 60);
  // Founding left 0 gems, so the balance equals the random amount in the pack, between 30 and 60.
  EXPECT_EQ(Gems(), gems["data"]["rewardGemPack"]);
  EXPECT_EQ(gems["data"]["currencies"]["gem"], gems["data"]["rewardGemPack"]);

  server_->AdvanceClock(std::chrono::hours(24));
  token_ = server_->IssueTokens().accessToken;
  shop = UserGuild()["data"]["memberData"]["shopGuild"];
  EXPECT_EQ(shop["dailyItems"][0]["amountToBuyLeft"], 3) << "a new day";
  // The weekly offer stays sold out while the daily one above is back at 3.
  EXPECT_EQ(shop["weeklyItems"][3]["amountToBuyLeft"], 0) << "the week goes on";
}

}  // namespace
