#include "devserver/AccountsApi.h"

#include "devserver/Crypto.h"
#include "devserver/RequestFields.h"
#include "devserver/Utf8.h"

namespace pallowin::devserver {

using wire::ApiError;
using wire::Json;

namespace {

// The reply of a sign-in or a refresh: the new token pair.
Json TokenReply(const IssuedTokens& tokens) {
  Json data = Json::object();
  data["accessToken"] = tokens.accessToken;
  data["refreshToken"] = tokens.refreshToken;
  data["accessTokenExpiry"] = tokens.accessTokenExpiry;
  data["refreshTokenExpiry"] = tokens.refreshTokenExpiry;
  return wire::Success(std::move(data));
}

}  // namespace

Json AccountsApi::LoginReply(std::chrono::system_clock::time_point now, const std::string& account) {
  const IssuedTokens tokens = state_.sessions.Issue(now, account);
  if (tokens.accessToken.empty()) throw ApiError(wire::kTooManySessions, "Too many sessions; try again later");
  state_.changed = true;
  return TokenReply(tokens);
}

Json AccountsApi::LoginWithPassword(const ApiCall& call) {
  const std::string username = StringField(call.input, "username");
  const std::string password = StringField(call.input, "password");
  const auto& proof = call.password;
  bool verified = false;
  if (!username.empty() && !password.empty()) {
    if (proof && proof->username == username) {
      verified = state_.accounts.VerifyHashed(username, proof->salt, proof->digest);
      // Registered again since the hash was made (a new salt): rare, so hashed here.
      if (!verified && state_.accounts.Exists(username) && state_.accounts.SaltFor(username).first != proof->salt)
        verified = state_.accounts.Verify(username, password);
    } else {
      verified = state_.accounts.Verify(username, password);
    }
  }
  if (!verified) throw ApiError(wire::kWrongCredentials, "Wrong username or password");
  return LoginReply(call.now, "user:" + username);
}

Json AccountsApi::LoginWithGoogle(const ApiCall& call) {
  // There is no sign-in provider to ask here: any authorisation code signs the one player in. The code stands
  // for the platform account, so its sessions are that account's (named by the code's digest, never the code).
  const std::string code = StringField(call.input, "serverAuthCode");
  if (code.empty()) throw ApiError(wire::kWrongCredentials, "Missing server authorisation code");
  return LoginReply(call.now, "code:" + crypto::Sha256Hex(code));
}

Json AccountsApi::RegisterAccount(const ApiCall& call) {
  const std::string username = StringField(call.input, "username");
  const std::string password = StringField(call.input, "password");
  if (username.empty() || utf8::Length(username) > 64 || password.empty() || password.size() > 256) {
    throw ApiError(wire::kBadRequest, "A username (at most 64 characters) and a password are required");
  }
  const auto& proof = call.password;
  const bool registered = proof && proof->username == username
                              ? state_.accounts.RegisterHashed(username, proof->salt, proof->iterations, proof->digest)
                              : state_.accounts.Register(username, password);
  if (!registered) throw ApiError(wire::kConflict, "Username already taken");
  // A player of its own: a registration never signs in to, or renames, another account's player.
  state_.AddPlayer("user:" + username, utf8::Prefix(StringField(call.input, "displayName"), PlayerState::kMaxDisplayName),
                   StringField(call.input, "email"), call.now);
  return LoginReply(call.now, "user:" + username);
}

Json AccountsApi::RefreshToken(const ApiCall& call) {
  const IssuedTokens tokens = state_.sessions.Refresh(StringField(call.input, "refreshToken"), call.now);
  if (tokens.accessToken.empty()) throw ApiError(wire::kSessionExpired, "Refresh token expired or unknown");
  state_.changed = true;
  return TokenReply(tokens);
}

Json AccountsApi::DeleteUser(const ApiCall& call) {
  // Only the caller's player goes, with the accounts and sessions that sign in to it; the other players stay.
  if (state_.HasOwnPlayer(call.account)) {
    state_.RemovePlayer(call.account);
    state_.accounts.RemoveIf([&](const std::string& username) { return "user:" + username == call.account; });
    state_.sessions.EndSessions([&](const std::string& account) { return account == call.account; });
  } else {
    // The dev player, new again; the guilds seed again when no other player is left to keep them.
    if (state_.PlayerCount() == 1) state_.guilds = nullptr;
    state_.Reset(call.now);
    state_.accounts.RemoveIf([&](const std::string& username) { return !state_.HasOwnPlayer("user:" + username); });
    state_.sessions.EndSessions([&](const std::string& account) { return !state_.HasOwnPlayer(account); });
  }
  state_.changed = true;
  return wire::Success(nullptr);
}

}  // namespace pallowin::devserver
