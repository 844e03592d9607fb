#pragma once
#include <optional>
#include <string>

#include "backend/Auth/IAuthProvider.h"

namespace Tessmor {

// The placeholder provider of the other platform: it signs nobody in and reaches no platform service.
class IOSAuthProvider : public IAuthProvider {
 public:
  engine::Routine LoginAsync() override;
  bool IsLoggedIn() override { return isLoggedIn; }
  void SaveDataToCloud(std::string data, std::function<void(bool)> callback) override;
  std::string GetUserId() override { return userId; }
  bool IsLoadataDone() override { return _cloudSavedGame.has_value() && !_cloudSavedGame->empty(); }
  std::optional<std::string> GetCloudSaveData() override { return _cloudSavedGame; }

  engine::Routine RequestAuthorizationIOS();
  engine::Routine LoadDataCloud();

  bool isLoggedIn = false;
  std::string userId;
  std::string fileName = "Tessmor";
  std::optional<std::string> _cloudSavedGame;
};

}  // namespace Tessmor
