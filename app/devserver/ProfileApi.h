#pragma once

#include "devserver/ApiCall.h"
#include "devserver/PlayerState.h"

namespace pallowin::devserver {

// The profile (display name, avatar) and the wallet.
class ProfileApi {
 public:
  using Json = wire::Json;

  explicit ProfileApi(PlayerState& state) : state_(state) {}

  Json WalletInfo(const ApiCall& call);
  Json ConnectWallet(const ApiCall& call);
  Json UpdateDisplayName(const ApiCall& call);
  Json UpdateAvatar(const ApiCall& call);

 private:
  PlayerState& state_;
};

}  // namespace pallowin::devserver
