/*
 * Pins the JSON form of the guild records in both directions: the exact text of each request body,
 * and how replies fill the records. Write and Read wrap the serializer and report its error text
 * when a conversion fails. Request tests compare whole strings, so key case, key order and written
 * nulls all count. Reply tests cover absent keys, explicit nulls, unknown keys and signed against
 * unsigned points.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/json/Json.h"
#include "guild/GuildRecords.h"

using namespace OrvaneTeam;

namespace {

// A failed conversion is recorded with EXPECT, so the test goes on and compares whatever text was
// produced.
template <class T>
std::string Write(const T& value) {
  std::string text, error;
  EXPECT_TRUE(engine::json::TrySerialize(value, text, error)) << error;
  return text;
}

// The value starts value-initialized, so a key that the text leaves out keeps its default.
template <class T>
T Read(const std::string& text) {
  T value{};
  std::string error;
  EXPECT_TRUE(engine::json::TryParse(text, value, error)) << error;
  return value;
}

}  // namespace

TEST(GuildRecords, RequestBodiesUseTheKeysAsWrittenAndWriteNulls) {
  // The key case differs by record: this one starts its keys with capitals, while the requests
  // below start theirs in lower case.
  EXPECT_EQ(Write(BuyItemGuildRequest{"weekly_forge_tower_ticket", true}),
            R"({"ItemId":"weekly_forge_tower_ticket","IsDaily":true})");
  // A rename sends the other texts empty and the join mode as null, in the record's order.
  EXPECT_EQ(Write(GuildUpdateInfoRequest{"New", "", std::nullopt, ""}),
            R"({"name":"New","description":"","type":null,"guildIcon":""})");
  // A join mode that is set goes out as a number, in the same place where an unset one is written
  // as null.
  EXPECT_EQ(Write(GuildUpdateInfoRequest{"", "", 1, ""}), R"({"name":"","description":"","type":1,"guildIcon":""})");
  EXPECT_EQ(Write(SendJoinClanRequest{""}), R"({"guildId":""})");
  EXPECT_EQ(Write(CreatGuildRequest{"Owls", "des"}), R"({"name":"Owls","description":"des"})");
  EXPECT_EQ(Write(ChangeMemberRoleRequest{"u2", 1}), R"({"targetUserId":"u2","newRole":1})");
  EXPECT_EQ(Write(KickMemberRequest{"u3"}), R"({"targetUserId":"u3"})");
  EXPECT_EQ(Write(SelectApplicationRequest{"r1"}), R"({"requestId":"r1"})");
}

TEST(GuildRecords, AUserGuildReplyReadsWithCapitalKeysTextCapAndNoBoss) {
  // The reply mixes what the reader must tolerate: an unknown key inside the guild, a member cap
  // that is text, "TotalContribution" with a capital beside lower-case keys, an explicit null and
  // several absent keys.
  const auto data = Read<UserGuilData>(R"({
    "guild": {"id": "g1", "name": "Owls", "guildIcon": "", "power": 1200, "type": 1, "level": 2, "expRequire": 500,
              "exp": 120, "memberCount": 2, "maxMember": "30 max", "roles": [{"roleName": "Master", "roleEnum": 0}],
              "guildSetting": {"isPublic": true}, "unknownMember": [1, 2]},
    "members": [
      {"userId": "u1", "name": "Ann", "role": 0, "TotalContribution": 40, "contributionPoint": 7,
       "lastOnlineTime": "2026-01-05T09:00:00Z", "joinedAt": null},
      {"userId": "u2", "name": "Bo", "role": 3}
    ],
    "memberData": {"userId": "u1", "role": 0, "contributionPoint": -20, "TotalContribution": 9,
                   "timeDonatedInDay": 3, "shopGuild": {"dailyItems": [{"itemId": "d1", "amountToBuyLeft": 2}]}}
  })");
  // ASSERT instead of EXPECT, because the following lines dereference the guild.
  ASSERT_TRUE(data.guild);
  EXPECT_EQ(data.guild->maxMember, "30 max");
  EXPECT_EQ(data.guild->type, EAutoApprove::Auto);
  EXPECT_EQ(data.guild->roles.at(0).roleName, "Master");
  EXPECT_TRUE(data.guild->guildSetting.isPublic);
  // No guildBoss: a tier-0 boss with no reset time and an all-zero config.
  EXPECT_EQ(data.guild->guildBoss, GuildBoss{});
  EXPECT_EQ(data.guild->guildBoss.bossConfig.characterName, 0);
  EXPECT_TRUE(data.guild->guildBoss.resetTime.empty());

  ASSERT_EQ(data.members.size(), 2u);
  EXPECT_EQ(data.members[0]->TotalContribution, 40);
  EXPECT_EQ(data.members[0]->contributionPoint, 7u);
  ASSERT_TRUE(data.members[0]->lastOnlineTime);
  // The "Z" suffix must survive as the UTC kind, not just as the right clock time.
  EXPECT_EQ(data.members[0]->lastOnlineTime->Kind(), engine::DateTimeKind::Utc);
  // An explicit null and a missing key read the same: Ann's joinedAt is null, Bo's lastOnlineTime
  // is absent, and both end up empty.
  EXPECT_FALSE(data.members[0]->joinedAt);
  EXPECT_FALSE(data.members[1]->lastOnlineTime);
  EXPECT_EQ(data.members[1]->role, GuildRoleEnum::Member);

  ASSERT_TRUE(data.memberData);
  EXPECT_EQ(data.memberData->contributionPoint, -20);  // signed for the player
  EXPECT_EQ(data.memberData->TotalContribution, 9);
  EXPECT_EQ(data.memberData->shopGuild.dailyItems.at(0).amountToBuyLeft, 2);
}

TEST(GuildRecords, AnEmptyRecordHasNullPartsAndMemberPointsAreUnsigned) {
  const auto empty = Read<UserGuilData>("{}");
  EXPECT_FALSE(empty.guild);
  EXPECT_TRUE(empty.members.empty());
  EXPECT_FALSE(empty.memberData);

  ClanMemberData member;
  std::string error;
  // Calls TryParse directly, since Read would count the expected failure as a test failure. A
  // member's -1 is refused, while the player's own record accepts -20.
  EXPECT_FALSE(engine::json::TryParse(R"({"contributionPoint":-1})", member, error));
}

TEST(GuildRecords, APurchaseReplyCarriesTheEnvelopeMembersAndBalances) {
  // The purchase results sit beside code and message at the top level, not under a "data" key, so
  // one record reads both.
  const auto bought = Read<BuyItemGuildRespone>(
      R"({"code":20000,"message":"ok","contributionPoint":80,"rewardGemPack":15,)"
      R"("currencies":{"coin":1,"gem":2,"meat":3,"hammer":4},"shopGuild":{"weeklyItems":[{"itemId":"w","amountToBuyLeft":0}]}})");
  EXPECT_EQ(bought.code, 20000);
  EXPECT_EQ(bought.message, "ok");
  EXPECT_EQ(bought.contributionPoint, 80);
  EXPECT_EQ(bought.rewardGemPack, 15);
  // The balances are optional in the record, so their presence is checked before they are read.
  ASSERT_TRUE(bought.currencies);
  EXPECT_EQ(bought.currencies->hammer, 4);
  EXPECT_EQ(bought.shopGuild.weeklyItems.at(0).itemId, "w");
}
