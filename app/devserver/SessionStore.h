#pragma once

#include "devserver/DevServer.h"
#include "devserver/Wire.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

namespace pallowin::devserver {

// Issued access and refresh tokens. Only their SHA-256 digests are kept, so neither the memory image nor the
// state file holds a usable token; they are looked up by digest. Each session belongs to the account that
// signed in (a key that names it without a credential). An account keeps at most kMaxSessionsPerAccount: its
// next sign-in ends its own oldest session, never another account's. At most kMaxSessions live in all: a
// sign-in beyond that is refused, so sign-ins of others can neither end a live session nor grow the store or
// the state file without bound. Not thread-safe: the server guards it.
class SessionStore {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  enum class Check { Valid, Expired, Unknown };
  static constexpr std::size_t kMaxSessionsPerAccount = 10;
  static constexpr std::size_t kMaxSessions = 1000;

  SessionStore(std::chrono::seconds accessLifetime, std::chrono::seconds refreshLifetime)
      : accessLifetime_(accessLifetime), refreshLifetime_(refreshLifetime) {}

  // Empty tokens when the store is full.
  IssuedTokens Issue(TimePoint now, const std::string& account = "");
  // `account`, when given, receives the session's account for a valid token.
  Check CheckAccess(const std::string& accessToken, TimePoint now, std::string* account = nullptr) const;
  // Ends every session whose account `ends` names.
  void EndSessions(const std::function<bool(const std::string& account)>& ends);
  // A new token pair for a valid refresh token; the old pair stops working. Empty tokens when refused.
  IssuedTokens Refresh(const std::string& refreshToken, TimePoint now);
  void Clear();
  std::size_t size() const { return sessions_.size(); }

  wire::Json ToJson() const;
  void FromJson(const wire::Json& doc);  // throws DevServerError on a bad document

 private:
  struct Session {
    std::string accessDigest;
    std::string refreshDigest;
    std::int64_t accessExpiry = 0;   // Unix seconds
    std::int64_t refreshExpiry = 0;  // Unix seconds
    std::string account;
  };
  void DropExpired(TimePoint now);
  void Add(Session session);
  void Erase(std::map<std::uint64_t, Session>::iterator it);

  std::chrono::seconds accessLifetime_;
  std::chrono::seconds refreshLifetime_;
  std::map<std::uint64_t, Session> sessions_;  // by issue order, oldest first
  std::unordered_map<std::string, std::uint64_t> byAccess_;
  std::unordered_map<std::string, std::uint64_t> byRefresh_;
  std::uint64_t nextId_ = 0;
};

}  // namespace pallowin::devserver
