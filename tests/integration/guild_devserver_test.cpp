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

// The stand-in's guild endpoints, answered without a socket.
class GuildServer : public guildtest::GuildServerFixture {
 protected:
  GuildServer() : GuildServerFixture("guild_server_") {}
};

TEST_F(GuildServer, WithoutAGuildTheListsPageAndSearch) {
  const json none = UserGuild();
  EXPECT_EQ(none["code"], 20000);
  EXPECT_TRUE(none["data"].is_null());

  const json all = Call("GET", "all", "limit=20&offset=0");
  ASSERT_EQ(all["code"], 20000);
  ASSERT_EQ(all["data"].size(), 2u);
  EXPECT_EQ(all["data"][0]["type"], 1);
  EXPECT_EQ(all["data"][1]["type"], 0);
  // The member limit arrives as a string while the member count is a number, so the two are
  // compared with different types.
  EXPECT_EQ(all["data"][0]["maxMember"], "30");
  EXPECT_EQ(all["data"][0]["memberCount"], 4);
  EXPECT_EQ(all["data"][0]["power"], 5200 + 4100 + 2600 + 1800);
  // Offset 1 skips the open guild, so a page of one holds the closed guild-moon.
  EXPECT_EQ(Call("GET", "all", "limit=1&offset=1")["data"][0]["id"], "guild-moon");
  // A limit of zero is refused, not answered with an empty page.
  EXPECT_EQ(Call("GET", "all", "limit=0")["code"], 40000);

  // The search ignores case: MOON finds Moon Keep.
  const json found = Call("GET", "search", "keyword=MOON&limit=20&offset=0");
  ASSERT_EQ(found["data"].size(), 1u);
  EXPECT_EQ(found["data"][0]["name"], "Moon Keep");
  EXPECT_TRUE(Call("GET", "search", "keyword=nothing")["data"].empty());
}

TEST_F(GuildServer, CreatingCostsAThousandGemsAndMakesTheMaster) {
  // One gem short of the price of 1000.
  SetGems(999);
  EXPECT_EQ(Post("create", {{"name", "Owls"}, {"description", "des"}})["code"], 40002);
  SetGems(1200);
  EXPECT_EQ(Post("create", {{"name", ""}, {"description", "des"}})["code"], 40000);
  EXPECT_EQ(Post("create", {{"name", "moon keep"}, {"description", "des"}})["code"], 40009);
  const json created = Post("create", {{"name", "Owls"}, {"description", "des"}});
  ASSERT_EQ(created["code"], 20000) << created;
  // 1200 - 1000 = 200, which also shows that the refused empty and taken names before it cost
  // nothing. The name check ignores case, as "moon keep" clashed with Moon Keep.
  EXPECT_EQ(Gems(), 200);
  EXPECT_EQ(created["data"]["memberData"]["role"], 0);
  EXPECT_EQ(created["data"]["guild"]["name"], "Owls");
  EXPECT_EQ(created["data"]["members"].size(), 1u);
  // The 200 gems left would not pay for a second guild either, yet the code is 40003 and not
  // 40002: membership is checked before the price.
  EXPECT_EQ(Post("create", {{"name", "Again"}, {"description", "des"}})["code"], 40003);
  EXPECT_EQ(Post("leave")["code"], 40000) << "the master deletes instead";
  EXPECT_EQ(Post("delete")["code"], 20000);
  EXPECT_TRUE(UserGuild()["data"].is_null());
  EXPECT_EQ(Call("GET", "all")["data"].size(), 2u);
}

TEST_F(GuildServer, DonationsAreFreeThenPricedFiveADayAndLevelTheGuild) {
  // 1000 pays for founding, and 250 is exactly the day's five donations: 0 + 25 + 50 + 75 + 100.
  SetGems(1000 + 250);
  ASSERT_EQ(Post("create", {{"name", "Owls"}, {"description", "des"}})["code"], 20000);
  for (int n = 0; n < 5; ++n) {
    const long long before = Gems();
    ASSERT_EQ(Post("donate")["code"], 20000) << n;
    EXPECT_EQ(before - Gems(), 25 * n) << n;
  }
  // The balance is 0 by now, so a price check would give 40002; 40003 shows that the daily limit
  // is tested first.
  EXPECT_EQ(Post("donate")["code"], 40003);
  const json guild = UserGuild()["data"];
  EXPECT_EQ(guild["memberData"]["timeDonatedInDay"], 5);
  EXPECT_EQ(guild["memberData"]["contributionPoint"], 500);
  EXPECT_EQ(guild["guild"]["level"], 2) << "500 experience reach the first level";
  // Five donations of 100 make 500 experience. The level-up uses them up, so the count starts
  // again at 0 while the contribution points stay at 500.
  EXPECT_EQ(guild["guild"]["exp"], 0);

  server_->AdvanceClock(std::chrono::hours(24));
  // The token is issued anew after the clock jump, because the old one dates from a day earlier.
  token_ = server_->IssueTokens().accessToken;
  EXPECT_EQ(UserGuild()["data"]["memberData"]["timeDonatedInDay"], 0);
  EXPECT_EQ(Post("donate")["code"], 20000) << "the first of a new day is free";
}

TEST_F(GuildServer, AutoJoinPicksAnOpenGuildAndClosedGuildsTakeRequests) {
  EXPECT_EQ(Post("join", {{"guildId", "guild-moon"}})["code"], 40000);
  EXPECT_EQ(Post("send-join-request", {{"guildId", "guild-moon"}})["code"], 20000);
  EXPECT_EQ(Post("send-join-request", {{"guildId", "guild-moon"}})["code"], 40003);
  EXPECT_EQ(Post("send-join-request", {{"guildId", "nope"}})["code"], 40004);

  // An empty id lets the server choose. Only guild-sunny is open, and its four members plus the
  // player make five.
  const json joined = Post("join", {{"guildId", ""}});
  ASSERT_EQ(joined["code"], 20000);
  EXPECT_EQ(joined["data"]["guild"]["id"], "guild-sunny");
  EXPECT_EQ(joined["data"]["memberData"]["role"], 3);
  EXPECT_EQ(joined["data"]["members"].size(), 5u);
  EXPECT_EQ(Post("join", {{"guildId", ""}})["code"], 40003);
  EXPECT_EQ(Post("leave")["code"], 20000);
  EXPECT_TRUE(UserGuild()["data"].is_null());
}

TEST_F(GuildServer, RoleChangesAndKicksFollowTheRoleRule) {
  // The player takes a role in the closed sample guild.
  auto seat = [&](int role) {
    // Seats the player by rewriting the server's state. The old entry goes first, so repeated
    // calls leave one entry for the player, while kicks and role changes made in between are kept.
    Restart([&](json& state) {
      for (auto& guild : state["guilds"]) {
        if (guild["id"] != "guild-moon") continue;
        auto& members = guild["members"];
        for (auto it = members.begin(); it != members.end(); ++it) {
          if ((*it)["userId"] == "dev-player-1") {
            // Erasing invalidates the iterator, so the loop must end here.
            members.erase(it);
            break;
          }
        }
        members.push_back({{"userId", "dev-player-1"}, {"name", "Player"}, {"role", role}});
      }
    });
  };
  ASSERT_EQ(Call("GET", "all")["code"], 20000);  // the first guild request seeds the sample guilds

  seat(3);  // a Member kicks nobody
  EXPECT_EQ(Post("kick-member", {{"targetUserId", "npc-moon-4"}})["code"], 40000);

  seat(2);  // an Officer kicks Members and Officers only, and changes no role
  EXPECT_EQ(Post("kick-member", {{"targetUserId", "npc-moon-2"}})["code"], 40000);
  EXPECT_EQ(Post("kick-member", {{"targetUserId", "npc-moon-1"}})["code"], 40000);
  EXPECT_EQ(Post("change-member-role", {{"targetUserId", "npc-moon-4"}, {"newRole", 1}})["code"], 40000);
  EXPECT_EQ(Post("kick-member", {{"targetUserId", "npc-moon-3"}})["code"], 20000);

  seat(0);  // the Master promotes a Member, demotes a ViceMaster and kicks anyone else
  // A Member is promoted straight to role 1; asking for role 2 is refused.
  EXPECT_EQ(Post("change-member-role", {{"targetUserId", "npc-moon-4"}, {"newRole", 2}})["code"], 40000);
  EXPECT_EQ(Post("change-member-role", {{"targetUserId", "npc-moon-4"}, {"newRole", 1}})["code"], 20000);
  EXPECT_EQ(Post("change-member-role", {{"targetUserId", "npc-moon-2"}, {"newRole", 3}})["code"], 20000);
  // The master can neither change their own role nor kick themselves.
  EXPECT_EQ(Post("change-member-role", {{"targetUserId", "dev-player-1"}, {"newRole", 3}})["code"], 40000);
  EXPECT_EQ(Post("kick-member", {{"targetUserId", "dev-player-1"}})["code"], 40000);
  EXPECT_EQ(Post("kick-member", {{"targetUserId", "npc-moon-4"}})["code"], 20000);
  const json members = UserGuild()["data"]["members"];
  std::string roles;
  for (const auto& m : members) roles += m["userId"].get<std::string>() + "=" + std::to_string(m["role"].get<int>()) + " ";
  // npc-moon-3 was kicked by the Officer and npc-moon-4 by the Master. The player comes last
  // because each seating appends the entry, and npc-moon-1 keeps role 0 beside the player.
  EXPECT_EQ(roles, "npc-moon-1=0 npc-moon-2=3 dev-player-1=0 ");
}

}  // namespace
