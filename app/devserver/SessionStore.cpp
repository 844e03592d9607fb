#include "devserver/SessionStore.h"

#include "devserver/Crypto.h"

#include <algorithm>

namespace pallowin::devserver {
namespace {

std::int64_t UnixSeconds(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

std::chrono::system_clock::time_point FromUnix(std::int64_t seconds) {
  return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}

}  // namespace

IssuedTokens SessionStore::Issue(TimePoint now) {
  DropExpired(now);
  IssuedTokens tokens;
  tokens.accessToken = crypto::RandomHex(32);
  tokens.refreshToken = crypto::RandomHex(32);
  Session session;
  session.accessDigest = crypto::Sha256Hex(tokens.accessToken);
  session.refreshDigest = crypto::Sha256Hex(tokens.refreshToken);
  session.accessExpiry = UnixSeconds(now + accessLifetime_);
  session.refreshExpiry = UnixSeconds(now + refreshLifetime_);
  tokens.accessTokenExpiry = wire::IsoUtc(FromUnix(session.accessExpiry));
  tokens.refreshTokenExpiry = wire::IsoUtc(FromUnix(session.refreshExpiry));
  sessions_.push_back(std::move(session));
  return tokens;
}

SessionStore::Check SessionStore::CheckAccess(const std::string& accessToken, TimePoint now) const {
  if (accessToken.empty()) return Check::Unknown;
  const std::string digest = crypto::Sha256Hex(accessToken);
  for (const auto& session : sessions_) {
    if (crypto::ConstantTimeEquals(session.accessDigest, digest)) {
      return UnixSeconds(now) < session.accessExpiry ? Check::Valid : Check::Expired;
    }
  }
  return Check::Unknown;
}

IssuedTokens SessionStore::Refresh(const std::string& refreshToken, TimePoint now) {
  if (refreshToken.empty()) return {};
  const std::string digest = crypto::Sha256Hex(refreshToken);
  const auto it = std::find_if(sessions_.begin(), sessions_.end(), [&](const Session& s) {
    return crypto::ConstantTimeEquals(s.refreshDigest, digest);
  });
  if (it == sessions_.end() || UnixSeconds(now) >= it->refreshExpiry) return {};
  sessions_.erase(it);
  return Issue(now);
}

void SessionStore::DropExpired(TimePoint now) {
  const auto seconds = UnixSeconds(now);
  std::erase_if(sessions_, [&](const Session& s) { return s.refreshExpiry <= seconds && s.accessExpiry <= seconds; });
}

wire::Json SessionStore::ToJson() const {
  wire::Json list = wire::Json::array();
  for (const auto& s : sessions_) {
    list.push_back({{"accessDigest", s.accessDigest},
                    {"refreshDigest", s.refreshDigest},
                    {"accessExpiry", s.accessExpiry},
                    {"refreshExpiry", s.refreshExpiry}});
  }
  return list;
}

void SessionStore::FromJson(const wire::Json& doc) {
  if (!doc.is_array()) throw DevServerError("sessions must be a list");
  std::vector<Session> loaded;
  for (const auto& item : doc) {
    if (!item.is_object() || !item.value("accessDigest", wire::Json()).is_string() ||
        !item.value("refreshDigest", wire::Json()).is_string() ||
        !item.value("accessExpiry", wire::Json()).is_number_integer() ||
        !item.value("refreshExpiry", wire::Json()).is_number_integer()) {
      throw DevServerError("a session entry is malformed");
    }
    loaded.push_back({item["accessDigest"].get<std::string>(), item["refreshDigest"].get<std::string>(),
                      item["accessExpiry"].get<std::int64_t>(), item["refreshExpiry"].get<std::int64_t>()});
  }
  sessions_ = std::move(loaded);
}

}  // namespace pallowin::devserver
