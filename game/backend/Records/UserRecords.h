/*
 * Holds the bodies for changing name and avatar and the replies about wallets. Both update bodies
 * have the same single text member, so only the type shows which request one belongs to.
 */
#pragma once
// Profile and wallet records.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/Json.h"
#include "foundation/Data/OrderedMap.h"

namespace OrvaneTeam {

// The wallet kinds; map keys travel as the member names.
enum class EWalletType : int32_t { futurepass = 0, eoa = 1 };
ENGINE_ENUM(EWalletType, futurepass, eoa)

struct UserUpdateNameRequest {
  std::string stringRequest;
};
ENGINE_JSON(UserUpdateNameRequest, stringRequest)

struct UserUpdateAvatarRequest {
  std::string stringRequest;
};
ENGINE_JSON(UserUpdateAvatarRequest, stringRequest)

struct UserWalletInfo {
  std::string userId;
  // Two levels can be empty: no map at all, or a map without an entry for the wanted kind. Check
  // both before using an address.
  std::optional<OrderedMap<EWalletType, std::string>> walletAddress;
};
ENGINE_JSON(UserWalletInfo, userId, walletAddress)

struct ConnectWalletData {
  std::string status;
  int32_t statusCode = 0;
  std::string userId;
  std::string sessionId;
  std::string url;
};
ENGINE_JSON(ConnectWalletData, status, statusCode, userId, sessionId, url)

struct GetWalletResponse {
  std::string userId;
  std::string walletAddress;
};
ENGINE_JSON(GetWalletResponse, userId, walletAddress)

}  // namespace OrvaneTeam
