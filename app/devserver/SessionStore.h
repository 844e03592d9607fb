#pragma once

#include "devserver/DevServer.h"
#include "devserver/Wire.h"

#include <chrono>
#include <string>
#include <vector>

namespace pallowin::devserver {

// Issued access and refresh tokens. Only their SHA-256 digests are kept, so neither the memory image nor the
// state file holds a usable token. Not thread-safe: the server guards it.
class SessionStore {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  enum class Check { Valid, Expired, Unknown };

  SessionStore(std::chrono::seconds accessLifetime, std::chrono::seconds refreshLifetime)
      : accessLifetime_(accessLifetime), refreshLifetime_(refreshLifetime) {}

  IssuedTokens Issue(TimePoint now);
  Check CheckAccess(const std::string& accessToken, TimePoint now) const;
  // A new token pair for a valid refresh token; the old pair stops working. Empty tokens when refused.
  IssuedTokens Refresh(const std::string& refreshToken, TimePoint now);
  void Clear() { sessions_.clear(); }

  wire::Json ToJson() const;
  void FromJson(const wire::Json& doc);  // throws DevServerError on a bad document

 private:
  struct Session {
    std::string accessDigest;
    std::string refreshDigest;
    std::int64_t accessExpiry = 0;   // Unix seconds
    std::int64_t refreshExpiry = 0;  // Unix seconds
  };
  void DropExpired(TimePoint now);

  std::chrono::seconds accessLifetime_;
  std::chrono::seconds refreshLifetime_;
  std::vector<Session> sessions_;
};

}  // namespace pallowin::devserver
