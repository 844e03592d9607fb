#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/Auth/IAuthProvider.h"
#include "engine/services/GameServices.h"

namespace Tessmor {

// Signs in with the platform's game-services account, exchanges its authorisation code for the game's tokens
// and owns the cloud saved-games slot. One platform sign-in with its server exchange and download is in flight
// at a time; a failure at any stage is shown on the loading panel with the sign-in button to retry.
class GooglePlayAuthProvider : public IAuthProvider {
 public:
  static constexpr const char* kDefaultStorePage =
      "https://play.google.com/store/apps/details?id=com.google.android.play.games";
  // The store page of the platform's game-services application (a setting).
  static inline std::string StorePage = kDefaultStorePage;
  static constexpr const char* kOutdatedText =
      "Your Google Play Game \r\nServices version is outdated. \r\nPlease update to the \r\nlatest version and log in again.";

  engine::Routine LoginAsync() override;
  bool IsLoggedIn() override { return isLoggedIn; }
  void SaveDataToCloud(std::string data, std::function<void(bool)> callback) override;
  std::string GetUserId() override { return userId; }
  bool IsLoadataDone() override { return loadDataDone; }
  std::optional<std::string> GetCloudSaveData() override { return _cloudSavedGame; }

  // Starts the platform sign-in (ignored while one is in flight).
  void LoginGooglePlayGames();
  void SendAuthCodeToBackend(std::string authCode);
  static void OpenGPGSOnStore();
  void LoadData();
  static void ResolveConflict(engine::IConflictResolver& resolver, const engine::SavedGameMetadata& baseMeta,
                              const engine::SavedGameBytes& baseData, const engine::SavedGameMetadata& unmergedMeta,
                              const engine::SavedGameBytes& unmergedData);
  void LoadDataForGame(engine::SavedGameRequestStatus status, const engine::SavedGameMetadata& metadata);
  void OnSavedToGooglePlayService(engine::SavedGameRequestStatus status, const engine::SavedGameMetadata& metadata,
                                  const std::string& dataJson, std::function<void(bool)> callback);
  void SaveGame(const engine::SavedGameMetadata& metadata, engine::SavedGameBytes bytes);
  static void OnSavedGameWritten(engine::SavedGameRequestStatus status, const engine::SavedGameMetadata& metadata);

  bool IsSignInInFlight() const { return _signingIn; }
  // The client activated by LoginAsync; none before.
  static engine::IGameServices* Client();

  bool isLoggedIn = false;
  std::string userId;
  bool loadDataDone = false;
  std::string fileName = "Tessmor";
  std::optional<std::string> _cloudSavedGame;
  std::string TOSAgreed = "TOSAgreed";

 private:
  void Fail(const std::string& reason);
  engine::Routine RequestAccessLater();

  bool _signingIn = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Tessmor
