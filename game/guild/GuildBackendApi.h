#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/time/Task.h"
#include "guild/GuildRecords.h"

namespace OrvaneTeam {

class JsonParser;

// One awaitable operation per guild request of the typed client. A failed reply is a result, never an error:
// an exception raised while sending comes back as a failure too (only cancellation passes through). Keeps no
// state; screens work on what the operations return.
class GuildBackendApi {
 public:
  using GuildList = std::shared_ptr<std::vector<GuildJsonData>>;
  using UserGuildResult = std::pair<bool, std::shared_ptr<UserGuilData>>;
  using MembersResult = std::pair<bool, std::optional<std::vector<std::shared_ptr<ClanMemberData>>>>;
  using BuyResult = std::tuple<ShopGuild, int32_t, int32_t>;  // shopGuild, contributionPoint, rewardGemPack

  // What a failure without a message of its own shows instead of an empty box.
  static constexpr const char* kNoMessageText = "The guild service did not answer. Please try again.";

  // (true, record) when the player is in a guild; (true, null) when the server sent none.
  static engine::Task<UserGuildResult> GuildGetUserGuild();
  // Empty the list when the answer arrives, then append the guilds on success; false (list empty) otherwise.
  static engine::Task<bool> GuildGetAllGuilds(GuildList listGuilds, int limit, int offset);
  static engine::Task<bool> GuildSearch(GuildList listGuilds, std::string keyword, int limit, int offset);
  static engine::Task<UserGuildResult> GuildCreate(std::string name, std::string description);
  static engine::Task<UserGuildResult> JoinGuild(std::string guildId);
  // Sends an empty guildId: the server chooses the guild.
  static engine::Task<UserGuildResult> AutoJoinGuild();
  static engine::Task<bool> GuildSendRequestJoinGuild(std::string guildId);
  static engine::Task<bool> GuildLeave();
  static engine::Task<bool> GuildDelete();
  static engine::Task<bool> GuildDonateGuild();
  static engine::Task<bool> GuildUpdateGuildInfo(std::string name, std::string description, std::string guildIcon,
                                                 std::optional<int32_t> type);
  static engine::Task<bool> GuildChangeMemberRole(std::string targetUserId, int newRole);
  static engine::Task<bool> GuildKickMember(std::string targetUserId);
  static engine::Task<std::pair<bool, std::optional<std::vector<OtherUserProfile>>>> GuildGetJoinRequests();
  static engine::Task<MembersResult> GuildAcceptJoinRequest(std::string requestId);
  static engine::Task<bool> GuildRejectJoinRequest(std::string requestId);
  static engine::Task<MembersResult> GuildApproveAll();
  static engine::Task<bool> GuildRejectAll();
  // The failure triple is (all-zero ShopGuild, -1, 0).
  static engine::Task<BuyResult> GuildBuyShopItem(std::string itemId, bool isDaily);
  // The guild boss's reward; none when the claim was refused (its message shown) or its data did not read (the
  // reply is logged either way).
  static engine::Task<std::optional<GuildBossClaimRewardData>> GuildClaimGuildBossReward();
  // The raid's damage report through the path-table client: true when the server accepted it (code 20000).
  static engine::Task<bool> AttackGuildBoss(int32_t damages);
  static constexpr const char* API_GUILD_ATTACK_BOT = "api/pallowin/guild/attack-bot?damages={0}";

  // The reply's data text whatever its code ("" when the reply carries none); none when no reply came.
  static engine::Task<std::optional<std::string>> GetUrlWebMint();

  // The local effect of a bought guild-shop entry: a weekly tower ticket adds one ticket to its dungeon.
  static void BoughtPackHandle(const std::string& itemId);

  // How the open shop screen is reloaded after a purchase. Until the shop screen provides it, a purchase with
  // the shop open logs that the reload is missing and goes on.
  static void SetShopReloader(std::function<engine::Task<void>()> reloader);

  static JsonParser& _jsonParser();
};

}  // namespace OrvaneTeam
