#pragma once
#include <memory>
#include <string>

#include "backend/Auth/IAuthProvider.h"
#include "engine/time/Task.h"

class AuthContext;

namespace Tessmor {

// The static facade over the start-up account context: the installed provider, its sign-in state and the
// cloud write (one at a time; a write asked for meanwhile is dropped).
class AuthExt {
 public:
  // Remembers the context and wires the sign-in buttons of the loading panel and the policy panel to the
  // installed provider (looked up when pressed, so the provider may be installed after this call).
  static void Init(::AuthContext* authContext);
  static bool IsLoggedIn();
  static std::string GetUserId();
  static void SetAuthProvider(std::shared_ptr<IAuthProvider> newProvider);
  static void SavedGameToCloud(std::string jsonData);
  // Reads the platform provider's cloud slot once the platform has signed the player in, and hands its text to
  // the local-save loader (`CloudSavedGame` of PlayerData); at once for a provider without a cloud slot.
  static engine::Task<void> LoadCloudSave();

  // The installed provider and its type; none / None without a context.
  static IAuthProvider* Provider();
  static AuthProviderType ProviderType();
  static bool IsSaving();
};

}  // namespace Tessmor
