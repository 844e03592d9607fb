/*
 * Answers the requests that read or change the selected player's name, avatar and wallet. Changes
 * go straight into the player held by the shared state and raise `changed`. Connecting a wallet
 * takes two calls: ConnectWallet stores a session id in the wallet and answers a link with it,
 * then WalletConnectPage accepts that id and writes the address that WalletInfo reads.
 */
#include "devserver/ProfileApi.h"

#include "devserver/Crypto.h"
#include "devserver/RequestFields.h"
#include "devserver/Utf8.h"

#include <algorithm>

namespace pallowin::devserver {

using wire::ApiError;
using wire::Json;

namespace {

// UpdateAvatar accepts only these names, so a new hero has to be added here before it can serve as
// an avatar.
constexpr const char* kHeroNames[] = {"FennecFox", "Shiba", "Rabbit", "Sloth", "Cat", "Hamster", "RedPanda", "Penguin",
                                      "Panda", "Tiger", "Pig", "Monkey", "Goat", "Hedgehog", "Cheetah"};

bool Owns(const Json& characters, const std::string& hero) {
  if (!characters.is_array()) return false;
  return std::any_of(characters.begin(), characters.end(), [&](const Json& owned) {
    return owned.is_object() && owned.value("characterConfigId", "") == hero;
  });
}

}  // namespace

Json ProfileApi::WalletInfo(const ApiCall&) {
  Json data = Json::object();
  data["userId"] = state_.player["userId"];
  data["walletAddress"] = state_.player["wallet"].value("walletAddress", Json::object());
  return wire::Success(std::move(data));
}

Json ProfileApi::ConnectWallet(const ApiCall& call) {
  const std::string session = crypto::RandomHex(8);
  Json connect = Json::object();
  connect["status"] = "pending";
  connect["statusCode"] = 200;
  connect["userId"] = state_.player["userId"];
  connect["sessionId"] = session;
  connect["url"] = call.baseUrl + "wallet/connect?sessionId=" + session;
  // Only the latest connection stays open: a second call overwrites the id, and the earlier link
  // is then not found.
  state_.player["wallet"]["pendingSession"] = session;
  state_.changed = true;
  // The client reads this payload as text holding JSON.
  return wire::Success(connect.dump());
}

Json ProfileApi::UpdateDisplayName(const ApiCall& call) {
  const std::string name = StringField(call.input, "stringRequest");
  // The message spells out the limit by hand, so it has to follow when kMaxDisplayName changes.
  if (name.empty() || utf8::Length(name) > PlayerState::kMaxDisplayName) {
    throw ApiError(wire::kBadRequest, "A display name has 1 to 32 characters");
  }
  state_.player["profile"]["displayName"] = name;
  state_.changed = true;
  return wire::Success(name);
}

Json ProfileApi::UpdateAvatar(const ApiCall& call) {
  const std::string avatar = StringField(call.input, "stringRequest");
  if (std::find(std::begin(kHeroNames), std::end(kHeroNames), avatar) == std::end(kHeroNames)) {
    throw ApiError(wire::kBadRequest, "Unknown avatar: " + avatar);
  }
  if (!Owns(state_.player["characters"], avatar)) throw ApiError(wire::kBadRequest, "The hero is not owned: " + avatar);
  state_.player["profile"]["avatarId"] = avatar;
  state_.changed = true;
  return wire::Success(avatar);
}

Json ProfileApi::WebUrlMint(const ApiCall& call) {
  return wire::Success(call.baseUrl + "mint?userId=" + state_.player.value("userId", ""));
}

Json ProfileApi::WalletConnectPage(const ApiCall& call) {
  const std::string session = StringField(call.input, "sessionId");
  Json& wallet = state_.player["wallet"];
  // The empty check matters because an absent pendingSession also reads as empty, and the two
  // would match with no connection begun.
  if (session.empty() || !wallet.is_object() || wallet.value("pendingSession", "") != session) {
    throw ApiError(wire::kNotFound, "No such wallet connection");
  }
  // Removing the id makes the link work once.
  wallet.erase("pendingSession");
  if (!wallet["walletAddress"].is_object()) wallet["walletAddress"] = Json::object();
  wallet["walletAddress"]["futurepass"] = "0x" + crypto::RandomHex(20);
  state_.changed = true;
  return wire::Success("Wallet connected");
}

}  // namespace pallowin::devserver
