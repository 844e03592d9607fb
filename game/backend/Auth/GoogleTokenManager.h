#pragma once
#include <memory>
#include <string>

#include "engine/time/Routine.h"
#include "foundation/Singletons/PersistantAndSingletonBehavior.h"

namespace Tessmor {

struct LoginCallBackData;

// Holds the current login's token data and buys a new access token with the refresh token shortly before the
// old one expires. One watch loop for the whole run, checking every minute of real time (a paused game must
// not let the token lapse), and one refresh request at a time.
class GoogleTokenManager : public OrvaneTeam::PersistantAndSingletonBehavior<GoogleTokenManager> {
 public:
  static constexpr double kRefreshMarginMinutes = 10;
  static constexpr float kWatchIntervalSeconds = 60;

  // None until the first login; replaced as a whole by every successful refresh.
  std::shared_ptr<LoginCallBackData> CurrentTokenData;

  void Awake() override;
  void OnApplicationPause(bool paused) override;

  // Starts the watch loop unless it already runs (every login calls this).
  void StartWatch();
  engine::Routine CheckAccessTokenExpiry();
  // One check, and a refresh request when the token is due (at most kRefreshMarginMinutes left) and none is in
  // flight. Any readable expiry is due or not: one at the very start of the date range (before
  // 0001-01-01T00:10:00) is simply long past, so the token is refreshed now.
  void RefreshAccessToken();

  bool IsWatching() const { return _watching; }
  bool IsRefreshing() const { return _refreshing; }

  // What requests share with the refresh. A request waits while a refresh is in flight, so it carries the token
  // the refresh hands out rather than the one it rotates away.
  static bool RefreshInFlight();
  // A request was refused as an expired login (40012): asks for a refresh now, whatever the device clock says
  // of the expiry (a slow clock). True when a refresh is in flight afterwards.
  static bool RefreshAfterRefusal();
  // Whether a reply text is the expired-login envelope.
  static bool IsSessionExpiredReply(const std::string& text);

 private:
  void SendRefresh();
  bool _watching = false;
  bool _refreshing = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Tessmor
