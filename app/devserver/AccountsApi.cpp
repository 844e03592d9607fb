#include "devserver/AccountsApi.h"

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

Json AccountsApi::LoginReply(std::chrono::system_clock::time_point now) {
  state_.changed = true;
  return TokenReply(state_.sessions.Issue(now));
}

Json AccountsApi::LoginWithPassword(const ApiCall& call) {
  const std::string username = StringField(call.input, "username");
  const std::string password = StringField(call.input, "password");
  if (username.empty() || password.empty() || !state_.accounts.Verify(username, password)) {
    throw ApiError(wire::kWrongCredentials, "Wrong username or password");
  }
  return LoginReply(call.now);
}

Json AccountsApi::LoginWithGoogle(const ApiCall& call) {
  // There is no sign-in provider to ask here: any authorisation code signs the one player in.
  if (StringField(call.input, "serverAuthCode").empty()) {
    throw ApiError(wire::kWrongCredentials, "Missing server authorisation code");
  }
  return LoginReply(call.now);
}

Json AccountsApi::RegisterAccount(const ApiCall& call) {
  const std::string username = StringField(call.input, "username");
  const std::string password = StringField(call.input, "password");
  if (username.empty() || utf8::Length(username) > 64 || password.empty() || password.size() > 256) {
    throw ApiError(wire::kBadRequest, "A username (at most 64 characters) and a password are required");
  }
  if (!state_.accounts.Register(username, password)) throw ApiError(wire::kConflict, "Username already taken");
  state_.changed = true;
  const std::string displayName = StringField(call.input, "displayName");
  if (!displayName.empty()) {
    state_.player["profile"]["displayName"] = utf8::Prefix(displayName, PlayerState::kMaxDisplayName);
  }
  const std::string email = StringField(call.input, "email");
  if (!email.empty()) state_.player["profile"]["email"] = email;
  return LoginReply(call.now);
}

Json AccountsApi::RefreshToken(const ApiCall& call) {
  const IssuedTokens tokens = state_.sessions.Refresh(StringField(call.input, "refreshToken"), call.now);
  if (tokens.accessToken.empty()) throw ApiError(wire::kSessionExpired, "Refresh token expired or unknown");
  state_.changed = true;
  return TokenReply(tokens);
}

Json AccountsApi::DeleteUser(const ApiCall& call) {
  state_.Reset(call.now);
  state_.accounts.Clear();
  state_.sessions.Clear();
  state_.changed = true;
  return wire::Success(nullptr);
}

}  // namespace pallowin::devserver
