/*
 * Both logins and a registration end in LoginReply, which issues tokens for the account name they
 * built, prefixed "user:" or "code:".
 */
#pragma once

#include "devserver/ApiCall.h"
#include "devserver/PlayerState.h"

#include <string>

namespace pallowin::devserver {

// Sign-in and accounts: password, platform sign-in, registration, token refresh, deletion.
class AccountsApi {
 public:
  using Json = wire::Json;

  explicit AccountsApi(PlayerState& state) : state_(state) {}

  Json LoginWithPassword(const ApiCall& call);
  Json LoginWithGoogle(const ApiCall& call);
  Json RegisterAccount(const ApiCall& call);
  Json RefreshToken(const ApiCall& call);
  Json DeleteUser(const ApiCall& call);

 private:
  Json LoginReply(std::chrono::system_clock::time_point now, const std::string& account);

  // Not owned: it must outlive this object.
  PlayerState& state_;
};

}  // namespace pallowin::devserver
