#include "devserver/ProfileApi.h"

#include "devserver/Crypto.h"
#include "devserver/RequestFields.h"
#include "devserver/Utf8.h"

#include <algorithm>

namespace pallowin::devserver {

using wire::ApiError;
using wire::Json;

namespace {

constexpr const char* kHeroNames[] = {"FennecFox", "Shiba", "Rabbit", "Sloth", "Cat", "Hamster", "RedPanda", "Penguin",
                                      "Panda", "Tiger", "Pig", "Monkey", "Goat", "Hedgehog", "Cheetah"};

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
  // The client reads this payload as text holding JSON.
  return wire::Success(connect.dump());
}

Json ProfileApi::UpdateDisplayName(const ApiCall& call) {
  const std::string name = StringField(call.input, "stringRequest");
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
  state_.player["profile"]["avatarId"] = avatar;
  state_.changed = true;
  return wire::Success(avatar);
}

}  // namespace pallowin::devserver
