#pragma once
#include <optional>
#include <string>

#include "backend/Auth/IAuthProvider.h"
#include "backend/Auth/LoginRecords.h"

namespace Tessmor {

// An account on the game's server by username and password, with an automatic account for the device when
// nothing is remembered. The username is remembered in the preference store, the password only in the secure
// store; neither a password nor a token is ever logged. One login or registration is in flight at a time.
class UserPasswordAuthProvider : public IAuthProvider {
 public:
  static constexpr const char* kUsernameKey = "username";
  static constexpr const char* kPasswordKey = "pallowin.account.password";
  static constexpr std::size_t kDevicePasswordLength = 24;
  // The mail domain of device accounts (a setting).
  static std::string DeviceMailDomain;

  engine::Routine LoginAsync() override;
  bool IsLoggedIn() override { return _isLoggedIn; }
  // This provider has no cloud slot: reports failure at once.
  void SaveDataToCloud(std::string data, std::function<void(bool)> callback) override;
  std::string GetUserId() override { return _userId; }
  bool IsLoadataDone() override { return _loadDataDone; }
  std::optional<std::string> GetCloudSaveData() override { return _cloudSavedGame; }

  void Login(std::string username, std::string password);
  void Register(UserRegister userRegister);
  void AutoRegisterLoginInDevice();
  bool IsRequestInFlight() const { return _inFlight; }

  // Keeps letters, digits, '.', '@' and '_' (for user names and e-mail addresses; never for passwords).
  static std::string CleanInput(std::string_view raw);
  static bool HasSavedCredentials();
  // A random secret from the device's entropy source, letters and digits.
  static std::string GeneratePassword(std::size_t length = kDevicePasswordLength);
  // The device account's name: the Unix seconds and a random suffix, so two devices registering in the same
  // second do not collide.
  static std::string DeviceAccountName(long long unixSeconds);

 private:
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  bool _inFlight = false;
  bool _isLoggedIn = false;
  std::string _userId;
  bool _loadDataDone = false;
  std::optional<std::string> _cloudSavedGame;
};

}  // namespace Tessmor
