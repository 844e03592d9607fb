#pragma once

#include "devserver/ApiCall.h"
#include "devserver/PlayerState.h"

namespace pallowin::devserver {

// The profile (display name, avatar), the wallet and the mint page.
class ProfileApi {
 public:
  using Json = wire::Json;

  explicit ProfileApi(PlayerState& state) : state_(state) {}

  Json WalletInfo(const ApiCall& call);
  Json ConnectWallet(const ApiCall& call);
  Json UpdateDisplayName(const ApiCall& call);
  Json UpdateAvatar(const ApiCall& call);
  // The address of the web mint page (typed kind GetWebUrlMint).
  Json WebUrlMint(const ApiCall& call);
  // The wallet-connection page that ConnectWallet's address names: opening it with the pending session links a
  // futurepass wallet, so that the client's poll finds it. No bearer: a browser opens it.
  Json WalletConnectPage(const ApiCall& call);

 private:
  PlayerState& state_;
};

}  // namespace pallowin::devserver
