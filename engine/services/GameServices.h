#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

namespace engine {

// The platform's game-services sign-in and saved-games service.
enum class SignInStatus { Success = 0, InternalError = 1, Canceled = 2 };
enum class SavedGameRequestStatus { Success = 1, TimeoutError = -1, InternalError = -2, AuthenticationError = -3,
                                    BadInputError = -4 };

struct SavedGameMetadata {
  std::string filename;
  std::string description;
  DateTime lastModifiedTimestamp;
  bool isOpen = false;
};

using SavedGameBytes = std::vector<std::uint8_t>;

// Handed to the conflict rule: it accepts exactly one of the two copies.
class IConflictResolver {
 public:
  virtual ~IConflictResolver() = default;
  virtual void ChooseMetadata(const SavedGameMetadata& chosen) = 0;
};

using ConflictCallback =
    std::function<void(IConflictResolver& resolver, const SavedGameMetadata& original, const SavedGameBytes& originalData,
                        const SavedGameMetadata& unmerged, const SavedGameBytes& unmergedData)>;

class IGameServices {
 public:
  virtual ~IGameServices() = default;
  virtual void Activate() = 0;
  virtual void Authenticate(std::function<void(SignInStatus)> done) = 0;
  // The authorisation code for the game's server; empty when none was issued.
  virtual void RequestServerSideAccess(bool forceRefreshToken, std::vector<std::string> scopes,
                                       std::function<void(std::string authCode)> done) = 0;
  virtual bool IsAuthenticated() const = 0;

  virtual void OpenWithManualConflictResolution(const std::string& name, bool prefetchDataOnConflict,
                                                ConflictCallback onConflict,
                                                std::function<void(SavedGameRequestStatus, SavedGameMetadata)> done) = 0;
  virtual void ReadBinaryData(const SavedGameMetadata& slot,
                              std::function<void(SavedGameRequestStatus, SavedGameBytes)> done) = 0;
  virtual void CommitUpdate(const SavedGameMetadata& slot, std::string description, SavedGameBytes data,
                            std::function<void(SavedGameRequestStatus, SavedGameMetadata)> done) = 0;
};

// The local stand-in: signs in with a configured result, issues a configured authorisation code, keeps each slot
// as a file under "<data folder>/savedgames/". A test can stage a conflicting copy of a slot, which the next
// open hands to the conflict rule. Completions arrive on the next frame.
class LocalGameServices : public IGameServices {
 public:
  void Activate() override { activated_ = true; }
  void Authenticate(std::function<void(SignInStatus)> done) override;
  void RequestServerSideAccess(bool forceRefreshToken, std::vector<std::string> scopes,
                               std::function<void(std::string)> done) override;
  bool IsAuthenticated() const override { return authenticated_; }
  void OpenWithManualConflictResolution(const std::string& name, bool prefetchDataOnConflict, ConflictCallback onConflict,
                                        std::function<void(SavedGameRequestStatus, SavedGameMetadata)> done) override;
  void ReadBinaryData(const SavedGameMetadata& slot,
                      std::function<void(SavedGameRequestStatus, SavedGameBytes)> done) override;
  void CommitUpdate(const SavedGameMetadata& slot, std::string description, SavedGameBytes data,
                    std::function<void(SavedGameRequestStatus, SavedGameMetadata)> done) override;

  // Settings and test controls.
  void SetSignInResult(SignInStatus status) { signInResult_ = status; }
  void SetAuthCode(std::string code) { authCode_ = std::move(code); }
  void StageConflict(const std::string& name, SavedGameBytes otherCopy);
  bool activated() const { return activated_; }
  int authenticateCalls() const { return authenticateCalls_; }
  static std::string SlotPath(const std::string& name);

 private:
  bool activated_ = false;
  bool authenticated_ = false;
  int authenticateCalls_ = 0;
  SignInStatus signInResult_ = SignInStatus::Success;
  std::string authCode_ = "local-auth-code";
  std::vector<std::pair<std::string, SavedGameBytes>> staged_;
};

// The installed game services (a LocalGameServices unless a test or the bootstrap installs another).
class GameServices {
 public:
  static IGameServices& Get();
  static void Install(std::shared_ptr<IGameServices> services);
};

}  // namespace engine
