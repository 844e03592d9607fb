#include "backend/Auth/IOSAuthProvider.h"

#include "backend/Auth/iCloudManager.h"

namespace Tessmor {

engine::Routine IOSAuthProvider::LoginAsync() { co_await engine::NextFrame{}; }

engine::Routine IOSAuthProvider::RequestAuthorizationIOS() { co_await engine::NextFrame{}; }

engine::Routine IOSAuthProvider::LoadDataCloud() {
  _cloudSavedGame = std::string();
  co_await engine::WaitUntil{[this] { return _cloudSavedGame && !_cloudSavedGame->empty(); }};
}

// No cloud here: the write fails at once, so the facade is free for the next one.
void IOSAuthProvider::SaveDataToCloud(std::string, std::function<void(bool)> callback) {
  if (callback) callback(false);
}

void iCloudManager::SaveDataToiCloud(const std::string&, const std::string&) {}

std::string iCloudManager::LoadDataFromiCloud(const std::string&) { return std::string(); }

}  // namespace Tessmor
