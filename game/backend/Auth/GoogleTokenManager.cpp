#include "backend/Auth/GoogleTokenManager.h"

#include <fmt/format.h>

#include <exception>
#include <string>

#include "backend/Api/ApiExt.h"
#include "backend/Auth/LoginRecords.h"
#include "backend/DB/DBHandler.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "engine/time/DateTime.h"
#include "foundation/Parsers/JsonParser.h"

namespace Tessmor {

namespace {
// A text without a zone is UTC; one with a zone is converted to UTC.
std::optional<engine::DateTime> ReadUtc(const std::string& text) {
  engine::DateTime value;
  if (!engine::DateTime::TryParse(text, value)) return std::nullopt;
  if (value.Kind() == engine::DateTimeKind::Unspecified) return engine::DateTime::SpecifyKind(value, engine::DateTimeKind::Utc);
  return value.ToUniversalTime();
}

std::string IsoUtc(const engine::DateTime& utc) {
  std::string text = utc.ToString();
  // Seven fraction digits, as the round-trip form writes them.
  const auto dot = text.find('.');
  const auto zone = text.find('Z');
  if (zone == std::string::npos) return text;
  if (dot == std::string::npos) return text.substr(0, zone) + ".0000000Z";
  std::string fraction = text.substr(dot + 1, zone - dot - 1);
  fraction.resize(7, '0');
  return text.substr(0, dot + 1) + fraction + "Z";
}
}  // namespace

void GoogleTokenManager::Awake() { PersistantAndSingletonBehavior::Awake(); }

void GoogleTokenManager::OnApplicationPause(bool paused) {
  if (!paused) RefreshAccessToken();
}

void GoogleTokenManager::StartWatch() {
  if (_watching) return;
  _watching = true;
  StartRoutine(CheckAccessTokenExpiry());
}

engine::Routine GoogleTokenManager::CheckAccessTokenExpiry() {
  for (;;) {
    // Nothing a server sends may end the watch: a failed check is logged and the next one runs as usual.
    try {
      RefreshAccessToken();
    } catch (const std::exception& e) {
      _refreshing = false;
      engine::Debug::LogError(std::string("GoogleTokenManager | CheckAccessTokenExpiry: ") + e.what());
    }
    co_await engine::WaitForSecondsRealtime{kWatchIntervalSeconds};
  }
}

void GoogleTokenManager::RefreshAccessToken() {
  if (!CurrentTokenData || _refreshing) return;
  const std::string& expiryText = CurrentTokenData->accessTokenExpiry;
  const std::optional<engine::DateTime> expiry = ReadUtc(expiryText);
  if (!expiry) {
    engine::Debug::LogWarning("Failed to parse accessTokenExpiry: " + expiryText);
    return;
  }
  const engine::DateTime now = engine::DateTime::UtcNow();
  // Compared as a time left, never as "expiry minus the margin": that date does not exist for an expiry in the
  // first ten minutes of year 1, and such a date (like any other out-of-range one) just means "refresh now".
  if (*expiry - now > engine::TimeSpan::FromMinutes(kRefreshMarginMinutes)) {
    engine::Debug::Log("Access token expire date raw: " + expiryText);
    engine::Debug::Log(fmt::format("From (UTC): {} | Local: {}", IsoUtc(now), now.ToLocalTime().ToString()));
    engine::Debug::Log(fmt::format("To (UTC): {} | Local: {}", IsoUtc(*expiry), expiry->ToLocalTime().ToString()));
    return;
  }
  SendRefresh();
}

bool GoogleTokenManager::RefreshInFlight() {
  const GoogleTokenManager* manager = GetInstance();
  return manager != nullptr && manager->_refreshing;
}

bool GoogleTokenManager::RefreshAfterRefusal() {
  GoogleTokenManager* manager = GetInstance();
  if (manager == nullptr || !manager->CurrentTokenData) return false;
  if (!manager->_refreshing) manager->SendRefresh();
  return manager->_refreshing;
}

bool GoogleTokenManager::IsSessionExpiredReply(const std::string& text) {
  // Cheap first look: most replies are not refusals.
  if (text.find("40012") == std::string::npos) return false;
  engine::json::Value dom;
  std::string error;
  if (!engine::json::TryParseDom(text, dom, error) || !dom.IsObject()) return false;
  const engine::json::Value* code = dom.Find("code");
  return code != nullptr && code->IsNumber() && code->NumberText() == "40012";
}

void GoogleTokenManager::SendRefresh() {
  DBHandler* db = DBHandler::GetInstance();
  if (db == nullptr || !CurrentTokenData) return;
  engine::Debug::Log("Access token expired, refreshing...");
  _refreshing = true;
  std::weak_ptr<bool> alive = _alive;
  GoogleTokenRefreshSender body{CurrentTokenData->refreshToken};
  db->Post(
      DBHandler::ConfigAPI(DBHandler::API_GOOGLE_REFRESH_TOKEN, "", ""), body,
      [this, alive](const std::string& reply) {
        if (alive.expired()) return;
        _refreshing = false;
        OrvaneTeam::JsonParser parser;
        MessageLoginCallBack message;
        if (parser.TryParse(reply, message) && message.code == DBHandler::CODE_SUCCESS && message.data) {
          if (DBHandler* handler = DBHandler::GetInstance()) handler->authorizationToken = message.data->accessToken;
          OrvaneTeam::ApiExt::SetUserToken(message.data->accessToken);
          CurrentTokenData = message.data;
        } else {
          engine::Debug::Log("Refresh token fail!!!!");
        }
      },
      [this, alive](const std::string& error) {
        if (alive.expired()) return;
        _refreshing = false;
        engine::Debug::LogError("Refresh token fail: " + error);
      });
}

}  // namespace Tessmor
