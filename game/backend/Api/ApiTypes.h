/*
 * Defines the keys that link code to the request table: a caller names a kind, and the table entry
 * with the same number supplies its method, path and parameters. Because the numbers are stored
 * outside the code, a kind must keep its number once the table uses it, and new kinds need an
 * unused one. The underlying type is int8_t, so values end at 127.
 */
#pragma once
#include <cstdint>

#include "engine/json/EnumNames.h"

namespace OrvaneTeam {

// The request kinds of the typed backend client; the numbers are the values stored in the request table.
enum class ApiTypes : int8_t {
  // The default kind of an ApiConfigData, standing for an entry whose kind has not been set.
  None = 0,
  TelegramLogin = 1,
  GetUserData = 2,
  GuildAcceptInvitation = 3,
  GuildAcceptJoinRequest = 4,
  GuildAttackBot = 5,
  GuildBuyShopItem = 6,
  GuildChangeMemberRole = 7,
  GuildClaimGuildBossReward = 8,
  GuildCreate = 9,
  GuildDelete = 10,
  GuildDonateGuild = 11,
  GuildGetInviteRequests = 12,
  GuildGetJoinRequests = 13,
  GuildGetJoinRequestsByUserId = 14,
  GuildGetUserGuild = 15,
  GuildInviteMember = 16,
  GuildKickMember = 17,
  GuildRejectInvitation = 18,
  GuildRejectJoinRequest = 19,
  GuildSearch = 20,
  GuildSendRequestJoinGuild = 21,
  GuildTransferMaster = 22,
  GuildUpdateGuildInfo = 23,
  GuildGetAllGuilds = 24,
  GuildLeave = 25,
  JoinGuild = 26,
  GuildApproveAll = 27,
  GuildRejectAll = 28,
  EquipmentDisintegration = 30,
  EquipmentQuickEquip = 31,
  EquipmentUpgradeAll = 32,
  ShopGetInfo = 33,
  ShopBuyPack = 34,
  ShopBuyGem = 35,
  ShopOpenChest = 36,
  ShopChooseItem = 37,
  // Sits among the shop numbers, so a numeric range does not reliably tell which feature a kind
  // belongs to.
  EquipmentDisintegrationMultiple = 38,
  JourneyStart = 50,
  AddReward = 51,
  EndJourney = 52,
  FlipCardEvent = 53,
  SlotMachineEvent = 54,
  NormalEvent = 55,
  SweepJourney = 70,
  GetEvent = 80,
  ClaimEventReward = 81,
  GetLeaderBoard = 86,
  EncryptToken = 100,
  GetWalletInfo = 101,
  ConnectWallet = 102,
  DisconnectWallet = 103,
  GetWebUrlMint = 104,
  UserUpdateDisplayName = 120,
  // The highest number in use; only 122 to 127 remain above it before the underlying type has to
  // grow, though the gaps below are free too.
  UserUpdateAvatar = 121,
};
// The macro sees just the names listed here, so a kind added to the enum must be added to this
// list as well.
ENGINE_ENUM(ApiTypes, None, TelegramLogin, GetUserData, GuildAcceptInvitation, GuildAcceptJoinRequest, GuildAttackBot,
            GuildBuyShopItem, GuildChangeMemberRole, GuildClaimGuildBossReward, GuildCreate, GuildDelete,
            GuildDonateGuild, GuildGetInviteRequests, GuildGetJoinRequests, GuildGetJoinRequestsByUserId,
            GuildGetUserGuild, GuildInviteMember, GuildKickMember, GuildRejectInvitation, GuildRejectJoinRequest,
            GuildSearch, GuildSendRequestJoinGuild, GuildTransferMaster, GuildUpdateGuildInfo, GuildGetAllGuilds,
            GuildLeave, JoinGuild, GuildApproveAll, GuildRejectAll, EquipmentDisintegration, EquipmentQuickEquip,
            EquipmentUpgradeAll, ShopGetInfo, ShopBuyPack, ShopBuyGem, ShopOpenChest, ShopChooseItem,
            EquipmentDisintegrationMultiple, JourneyStart, AddReward, EndJourney, FlipCardEvent, SlotMachineEvent,
            NormalEvent, SweepJourney, GetEvent, ClaimEventReward, GetLeaderBoard, EncryptToken, GetWalletInfo,
            ConnectWallet, DisconnectWallet, GetWebUrlMint, UserUpdateDisplayName, UserUpdateAvatar)

enum class ApiMethods : uint8_t { GET = 0, POST = 1 };
// GET is the default method of an ApiConfigData.
ENGINE_ENUM(ApiMethods, GET, POST)

}  // namespace OrvaneTeam
