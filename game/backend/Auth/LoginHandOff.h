#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Tessmor {

struct LoginCallBackData;

// What every provider does once the server has accepted a login, and how a failed sign-in reaches the player.
class LoginHandOff {
 public:
  using Failed = std::function<void(const std::string& reason)>;

  // Both backend clients get the access token, the token manager the token data (and its one watch loop
  // starts), then the user-data download runs: `done` after all its steps, `failed` with the reason when a
  // step fails. The token manager and the loader are created when the scene holds none. Logs no token.
  static void Complete(std::shared_ptr<LoginCallBackData> data, std::function<void()> done, Failed failed);

  // Writes the reason on the loading panel, takes the sign-in cover away and shows the way to retry: the
  // platform sign-in button, or the quick-login and login buttons of the account sign-in.
  static void ShowFailure(const std::string& reason, bool platformRetry);
};

}  // namespace Tessmor
