/*
 * Issues, checks, renews and ends token sessions, and converts them to and from JSON. Sessions sit
 * in a map ordered by a rising id, and two indexes lead from the access and refresh digests to
 * that id. Add and Erase change all three containers together, so the other methods go through
 * them. Times are compared in whole Unix seconds.
 */
#include "devserver/SessionStore.h"

#include "devserver/Crypto.h"

#include <iterator>
#include <vector>

namespace pallowin::devserver {
namespace {

std::int64_t UnixSeconds(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

std::chrono::system_clock::time_point FromUnix(std::int64_t seconds) {
  return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}

}  // namespace

// nextId_ keeps counting, so ids given out after a clear still rise and the map order remains the
// issue order.
void SessionStore::Clear() {
  sessions_.clear();
  byAccess_.clear();
  byRefresh_.clear();
}

void SessionStore::Add(Session session) {
  const std::uint64_t id = nextId_++;
  byAccess_[session.accessDigest] = id;
  byRefresh_[session.refreshDigest] = id;
  sessions_.emplace(id, std::move(session));
}

// The index entries go first, because their keys are read from the session that the last step
// destroys.
void SessionStore::Erase(std::map<std::uint64_t, Session>::iterator it) {
  byAccess_.erase(it->second.accessDigest);
  byRefresh_.erase(it->second.refreshDigest);
  sessions_.erase(it);
}

// Drops expired sessions, makes room within the account's own limit, then tests the total. The
// plain tokens exist only in the returned value; the session stores their digests.
IssuedTokens SessionStore::Issue(TimePoint now, const std::string& account) {
  DropExpired(now);
  // The account's own oldest sessions make room for its new one.
  std::size_t own = 0;
  for (const auto& [id, s] : sessions_) own += s.account == account ? 1 : 0;
  // Ids rise with age order, so walking from the front meets the oldest first. With 10 own
  // sessions one is ended, and the new one brings the count back to 10.
  for (auto it = sessions_.begin(); own >= kMaxSessionsPerAccount && it != sessions_.end();) {
    const auto next = std::next(it);
    if (it->second.account == account) {
      Erase(it);
      --own;
    }
    it = next;
  }
  // An account that just gave up a session has freed a place, so this refusal meets only accounts
  // that were below their own limit.
  if (sessions_.size() >= kMaxSessions) return {};
  IssuedTokens tokens;
  tokens.accessToken = crypto::RandomHex(32);
  tokens.refreshToken = crypto::RandomHex(32);
  Session session;
  session.accessDigest = crypto::Sha256Hex(tokens.accessToken);
  session.refreshDigest = crypto::Sha256Hex(tokens.refreshToken);
  session.accessExpiry = UnixSeconds(now + accessLifetime_);
  session.refreshExpiry = UnixSeconds(now + refreshLifetime_);
  session.account = account;
  // The texts are made from the stored seconds, so the client is told the same instant that the
  // checks compare with.
  tokens.accessTokenExpiry = wire::IsoUtc(FromUnix(session.accessExpiry));
  tokens.refreshTokenExpiry = wire::IsoUtc(FromUnix(session.refreshExpiry));
  Add(std::move(session));
  return tokens;
}

// Lookups go by the token's SHA-256 digest, so their timing tells nothing about a stored token.
SessionStore::Check SessionStore::CheckAccess(const std::string& accessToken, TimePoint now,
                                              std::string* account) const {
  if (accessToken.empty()) return Check::Unknown;
  const auto found = byAccess_.find(crypto::Sha256Hex(accessToken));
  if (found == byAccess_.end()) return Check::Unknown;
  const Session& session = sessions_.at(found->second);
  // The token is already expired in the second of its expiry. `account` is written only for a
  // valid token.
  if (UnixSeconds(now) >= session.accessExpiry) return Check::Expired;
  if (account != nullptr) *account = session.account;
  return Check::Valid;
}

void SessionStore::EndSessions(const std::function<bool(const std::string& account)>& ends) {
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    // Erasing from a map invalidates only the erased iterator, so the successor is taken
    // beforehand. `ends` must not change the store itself.
    const auto next = std::next(it);
    if (ends(it->second.account)) Erase(it);
    it = next;
  }
}

IssuedTokens SessionStore::Refresh(const std::string& refreshToken, TimePoint now) {
  if (refreshToken.empty()) return {};
  const auto found = byRefresh_.find(crypto::Sha256Hex(refreshToken));
  if (found == byRefresh_.end()) return {};
  const auto it = sessions_.find(found->second);
  if (UnixSeconds(now) >= it->second.refreshExpiry) return {};
  // Copied before Erase destroys the session. Erasing first also frees a place, so a full store
  // can't refuse the renewal.
  const std::string account = it->second.account;
  Erase(it);
  return Issue(now, account);
}

void SessionStore::DropExpired(TimePoint now) {
  const auto seconds = UnixSeconds(now);
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    const auto next = std::next(it);
    // Both tokens must have run out: while the refresh token lives, an old access token is still
    // reported as Expired rather than Unknown.
    if (it->second.refreshExpiry <= seconds && it->second.accessExpiry <= seconds) Erase(it);
    it = next;
  }
}

// Written oldest first and without ids; FromJson depends on that order to give new ids in the same
// sequence.
wire::Json SessionStore::ToJson() const {
  wire::Json list = wire::Json::array();
  for (const auto& [id, s] : sessions_) {
    list.push_back({{"accessDigest", s.accessDigest},
                    {"refreshDigest", s.refreshDigest},
                    {"accessExpiry", s.accessExpiry},
                    {"refreshExpiry", s.refreshExpiry},
                    {"account", s.account}});
  }
  return list;
}

// The whole document is checked before Clear, so a malformed entry throws and leaves the current
// sessions in place. A missing or non-text account becomes "". The limit per account is not
// applied here: an account loaded with 12 sessions is cut to 9 at its next Issue, which then adds
// the tenth.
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
    const wire::Json account = item.value("account", wire::Json(""));
    loaded.push_back({item["accessDigest"].get<std::string>(), item["refreshDigest"].get<std::string>(),
                      item["accessExpiry"].get<std::int64_t>(), item["refreshExpiry"].get<std::int64_t>(),
                      account.is_string() ? account.get<std::string>() : std::string()});
  }
  Clear();
  // A file written with other limits keeps its newest sessions.
  if (loaded.size() > kMaxSessions) loaded.erase(loaded.begin(), loaded.end() - kMaxSessions);
  for (auto& session : loaded) Add(std::move(session));
}

}  // namespace pallowin::devserver
