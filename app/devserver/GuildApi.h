#pragma once

#include "devserver/ApiCall.h"
#include "devserver/PlayerState.h"

#include <filesystem>
#include <string>

namespace pallowin::devserver {

// The guilds: sample guilds seeded from guilds.json, the player's own membership, joining, creating, leaving,
// donating and the leaders' role changes and kicks. The guilds live in the shared PlayerState.
class GuildApi {
 public:
  using Json = wire::Json;
  static constexpr long long kCreatePrice = 1000;  // gems
  static constexpr int kDonatePrice = 25;          // gems times the donations already made today
  static constexpr int kMaxDonatePerDay = 5;
  static constexpr int kDonateExp = 100;
  static constexpr std::size_t kMaxNameLength = 20;          // characters
  static constexpr std::size_t kMaxDescriptionLength = 200;  // characters
  static constexpr int kMaxRaidsPerDay = 2;
  static constexpr int kRaidRewardGems = 25;    // per raid since the last claim
  static constexpr int kRaidRewardPoints = 15;  // guild points per raid since the last claim
  static constexpr long long kRenamePrice = 1000;  // gems
  static constexpr std::size_t kMaxIconLength = 64;
  static constexpr const char* kRandomGemPack = "weekly_random_diamond_pack";

  // Reads the seed from `seedFile`; throws DevServerError naming it when it cannot be used.
  GuildApi(PlayerState& state, const std::filesystem::path& seedFile);

  Json GetUserGuild(const ApiCall& call);
  Json GetAllGuilds(const ApiCall& call);
  Json Search(const ApiCall& call);
  Json Create(const ApiCall& call);
  Json Join(const ApiCall& call);
  Json SendJoinRequest(const ApiCall& call);
  Json Leave(const ApiCall& call);
  Json Delete(const ApiCall& call);
  Json Donate(const ApiCall& call);
  Json ChangeMemberRole(const ApiCall& call);
  Json KickMember(const ApiCall& call);
  // "attack-bot?damages=N": lowers the boss's health by N and counts one of the player's raids today.
  Json AttackBot(const ApiCall& call);
  Json ClaimGuildBossReward(const ApiCall& call);
  // Empty texts and a null type keep their values; a rename costs kRenamePrice gems.
  Json UpdateGuildInfo(const ApiCall& call);
  Json GetJoinRequests(const ApiCall& call);
  Json AcceptJoinRequest(const ApiCall& call);
  Json RejectJoinRequest(const ApiCall& call);
  Json ApproveAll(const ApiCall& call);
  Json RejectAll(const ApiCall& call);
  // The guild shop: offers of the configuration's shopGuild, paid in contribution points, per-period limits.
  Json BuyShopItem(const ApiCall& call);

 private:
  Json& Guilds();
  const std::string& PlayerId() const;
  // The guild the player is in, or null.
  Json* PlayerGuild();
  Json& RequirePlayerGuild();  // throws 40004
  Json& PlayerMember(Json& guild);
  Json NewMember(int role, std::chrono::system_clock::time_point now) const;
  Json ListPage(const ApiCall& call, const std::string& keyword);
  Json GuildForWire(const Json& guild) const;
  Json UserGuild(Json& guild, std::chrono::system_clock::time_point now);
  void ResetDailyDonations(Json& member, std::chrono::system_clock::time_point now) const;
  void ResetDailyRaids(Json& member, std::chrono::system_clock::time_point now) const;
  // The guild's boss, created on first use; its period ends at the next UTC midnight.
  Json& GuildBoss(Json& guild, std::chrono::system_clock::time_point now) const;
  // The leaders' guild (Master or ViceMaster); throws 40000 for other roles.
  Json& RequireLeaderGuild();
  Json& Requests(Json& guild);
  // Moves the request into the members (full guild: 40009) and gives the new member's row.
  Json Approve(Json& guild, const Json& request, std::chrono::system_clock::time_point now);
  // The member's shop state with its periods renewed: every offer at its full limit after a reset.
  Json& ShopState(Json& member, std::chrono::system_clock::time_point now) const;
  Json MemberRow(const Json& member, std::chrono::system_clock::time_point now) const;

  PlayerState& state_;
  Json seed_;
  Json requesters_;  // the join requests a guild the player founds starts with
};

}  // namespace pallowin::devserver
