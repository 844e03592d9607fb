#pragma once
// The guild's server records: guilds, members, the player's own membership and guild-shop state, the raid
// boss, and the request and reply bodies of the guild operations. Nothing here is ever written into the player
// state; screens work on the record the last operation returned.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/Records/CurrenciesWrapper.h"
#include "backend/Records/PathTableRecords.h"
#include "engine/json/Json.h"
#include "engine/time/DateTime.h"

namespace OrvaneTeam {

// A lower number is a higher rank. The client never assigns Officer.
enum class GuildRoleEnum : int32_t { Master = 0, ViceMaster = 1, Officer = 2, Member = 3 };
ENGINE_ENUM(GuildRoleEnum, Master, ViceMaster, Officer, Member)

// None: a join is asked for and approved by a leader; Auto: a player joins at once.
enum class EAutoApprove : int32_t { None = 0, Auto = 1 };
ENGINE_ENUM(EAutoApprove, None, Auto)

struct Roles {
  std::string roleName;
  int32_t roleEnum = 0;
  bool operator==(const Roles&) const = default;
};
ENGINE_JSON(Roles, roleName, roleEnum)

struct GuildSetting {
  bool isPublic = false;
  bool isApplicationRequired = false;
  bool isApplicationApproved = false;
  bool operator==(const GuildSetting&) const = default;
};
ENGINE_JSON(GuildSetting, isPublic, isApplicationRequired, isApplicationApproved)

struct BossConfig {
  std::string id;
  int32_t characterName = 0;  // a CharacterName number; 0 means none
  bool isActive = false;
  bool isHero = false;
  std::string normalAttack;
  std::string rageSkill;
  bool hasRage = false;
  float attack = 0;
  float physicalDamage = 0;
  float spellDamage = 0;
  float defense = 0;
  float spellDefense = 0;
  float critChance = 0;
  float critDamage = 0;
  float maxHp = 0;
  float health = 0;
  float hpRegen = 0;
  float healingAmplification = 0;
  float cooldownReduction = 0;
  float attackSpeed = 0;
  bool operator==(const BossConfig&) const = default;
};
ENGINE_JSON(BossConfig, id, characterName, isActive, isHero, normalAttack, rageSkill, hasRage, attack, physicalDamage,
            spellDamage, defense, spellDefense, critChance, critDamage, maxHp, health, hpRegen, healingAmplification,
            cooldownReduction, attackSpeed)

struct GuildBoss {
  int32_t level = 0;      // the boss tier
  std::string resetTime;  // end of the raid period, read as UTC by the raid lobby
  BossConfig bossConfig;
  bool operator==(const GuildBoss&) const = default;
};
ENGINE_JSON(GuildBoss, level, resetTime, bossConfig)

// One guild: the guild of UserGuilData and the element of the guild lists.
struct GuildJsonData {
  std::string id;
  std::string name;
  std::string guildDeclaration;
  std::string masterUserId;
  std::string guildIcon;  // the emblem's key; empty means the default emblem
  std::vector<std::string> memberUserIds;
  std::string createdAt;  // never parsed
  int32_t power = 0;
  EAutoApprove type = EAutoApprove::None;
  std::vector<Roles> roles;
  int32_t level = 0;
  int32_t expRequire = 0;
  int32_t exp = 0;
  GuildSetting guildSetting;
  int32_t memberCount = 0;
  GuildBoss guildBoss;
  std::string maxMember;  // shown verbatim
};
ENGINE_JSON(GuildJsonData, id, name, guildDeclaration, masterUserId, guildIcon, memberUserIds, createdAt, power, type,
            roles, level, expRequire, exp, guildSetting, memberCount, guildBoss, maxMember)

struct ClanMemberData {
  std::string userId;
  std::string name;
  std::string avatarId;
  GuildRoleEnum role = GuildRoleEnum::Master;
  std::optional<engine::DateTime> joinedAt;
  std::optional<engine::DateTime> leftAt;
  int32_t TotalContribution = 0;
  int32_t power = 0;
  uint32_t contributionPoint = 0;
  std::optional<engine::DateTime> lastOnlineTime;
};
ENGINE_JSON(ClanMemberData, userId, name, avatarId, role, joinedAt, leftAt, TotalContribution, power, contributionPoint,
            lastOnlineTime)

struct ShopGuildItem {
  std::string itemId;
  int32_t amountToBuyLeft = 0;
  bool operator==(const ShopGuildItem&) const = default;
};
ENGINE_JSON(ShopGuildItem, itemId, amountToBuyLeft)

// The player's guild-shop state; the all-zero value marks a failed purchase.
struct ShopGuild {
  std::vector<ShopGuildItem> dailyItems;
  engine::DateTime lastDailyItemResetTime;
  std::vector<ShopGuildItem> weeklyItems;
  engine::DateTime lastWeeklyItemResetTime;
  bool operator==(const ShopGuild&) const = default;
};
ENGINE_JSON(ShopGuild, dailyItems, lastDailyItemResetTime, weeklyItems, lastWeeklyItemResetTime)

// The player's own membership.
struct PlayerGuildData {
  std::string userId;
  std::string guildId;
  std::optional<engine::DateTime> joinedAt;
  GuildRoleEnum role = GuildRoleEnum::Master;
  std::optional<engine::DateTime> leftAt;
  int32_t contributionPoint = 0;  // spendable guild points; signed
  int32_t TotalContribution = 0;
  int32_t timeDonatedInDay = 0;
  engine::DateTime lastDonatedTime;
  int32_t attackBossTimeInDay = 0;
  engine::DateTime lastAttackBossTime;
  int32_t botStageRewardReceived = 0;
  ShopGuild shopGuild;
  std::string name;
  std::string avatarId;
  int32_t power = 0;
};
ENGINE_JSON(PlayerGuildData, userId, guildId, joinedAt, role, leftAt, contributionPoint, TotalContribution,
            timeDonatedInDay, lastDonatedTime, attackBossTimeInDay, lastAttackBossTime, botStageRewardReceived,
            shopGuild, name, avatarId, power)

// The player's guild. Shared: the hub, the hall and what they open all hold the same one.
struct UserGuilData {
  std::optional<GuildJsonData> guild;
  std::vector<std::shared_ptr<ClanMemberData>> members;
  std::shared_ptr<PlayerGuildData> memberData;
};
ENGINE_JSON(UserGuilData, guild, members, memberData)

// ---- request and reply bodies ---------------------------------------------------------------------------------

struct CreatGuildRequest {
  std::string name;
  std::string description;
};
ENGINE_JSON(CreatGuildRequest, name, description)

// An empty guildId asks the server to choose a guild.
struct SendJoinClanRequest {
  std::string guildId;
};
ENGINE_JSON(SendJoinClanRequest, guildId)

struct BuyItemGuildRequest {
  std::string ItemId;
  bool IsDaily = false;
};
ENGINE_JSON(BuyItemGuildRequest, ItemId, IsDaily)

struct BuyItemGuildRespone : PostDataRespone {
  int32_t contributionPoint = 0;
  ShopGuild shopGuild;
  std::optional<CurrenciesWrapper> currencies;
  int32_t rewardGemPack = 0;
};
ENGINE_JSON_MEMBERS(BuyItemGuildRespone, engine::json::Inherit<PostDataRespone>(),
                    ENGINE_JSON_FIELD(BuyItemGuildRespone, contributionPoint),
                    ENGINE_JSON_FIELD(BuyItemGuildRespone, shopGuild),
                    ENGINE_JSON_FIELD(BuyItemGuildRespone, currencies),
                    ENGINE_JSON_FIELD(BuyItemGuildRespone, rewardGemPack))

// Each request changes one thing: the other texts go as "" and type as null.
struct GuildUpdateInfoRequest {
  std::string name;
  std::string description;
  std::optional<int32_t> type;
  std::string guildIcon;
};
ENGINE_JSON(GuildUpdateInfoRequest, name, description, type, guildIcon)

struct OtherUserProfile {
  std::string userDisplayName;
  std::string userAvatarId;
  int32_t userPower = 0;
  std::string requestId;
};
ENGINE_JSON(OtherUserProfile, userDisplayName, userAvatarId, userPower, requestId)

struct SelectApplicationRequest {
  std::string requestId;
};
ENGINE_JSON(SelectApplicationRequest, requestId)

struct ChangeMemberRoleRequest {
  std::string targetUserId;
  int32_t newRole = 0;
};
ENGINE_JSON(ChangeMemberRoleRequest, targetUserId, newRole)

struct KickMemberRequest {
  std::string targetUserId;
};
ENGINE_JSON(KickMemberRequest, targetUserId)

// The reply body of the raid's damage report; success is code 20000.
struct AttackGuildBossCallback {
  int32_t code = 0;
  std::string message;
  bool data = false;
};
ENGINE_JSON(AttackGuildBossCallback, code, message, data)

// What a successful boss-reward claim grants.
struct GuildBossClaimRewardData {
  int32_t contributePoint = 0;
  int32_t gem = 0;
};
ENGINE_JSON(GuildBossClaimRewardData, contributePoint, gem)

struct GuildApproveResponse {
  std::vector<std::shared_ptr<ClanMemberData>> members;
};
ENGINE_JSON(GuildApproveResponse, members)

}  // namespace OrvaneTeam
