/*
 * Connects the account context to the sign-in buttons, the cloud save and callers that ask who is
 * signed in. Init must run first: it stores the context that the lookups go through, and without
 * one they report no provider. The panel hooks find the provider at the moment they run and do
 * nothing if it is of another kind. Cloud reads wait for the platform sign-in before filling
 * PlayerData, while writes are gated by a single flag.
 */
#include "backend/Auth/AuthExt.h"

#include "backend/Auth/GooglePlayAuthProvider.h"
#include "backend/Auth/UserPasswordAuthProvider.h"
#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/log/Debug.h"
#include "engine/services/GameServices.h"
#include "foundation/Data/PlayerData.h"
#include "engine/core/StaticRegistry.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SecureStore.h"
#include "foundation/Contexts/AuthContext.h"
#include "foundation/SceneManager/LoadingPanel.h"
#include "ui_shell/ShowPolicyPanel.h"

namespace Tessmor {

namespace {
// Held as a Ref and checked on each use, since the context can be destroyed while this static
// remains.
engine::Ref<::AuthContext> authContext;
bool isSaving = false;
// Clearing the flag matters as much as dropping the context: a write whose callback never came
// would otherwise block later saves.
engine::StaticResetHook resetHook{[] {
  authContext = {};
  isSaving = false;
}};

// The cast gives null both when no provider is installed and when it is of the other kind, so
// callers need one check only.
GooglePlayAuthProvider* PlatformProvider() { return dynamic_cast<GooglePlayAuthProvider*>(AuthExt::Provider()); }
UserPasswordAuthProvider* AccountProvider() { return dynamic_cast<UserPasswordAuthProvider*>(AuthExt::Provider()); }
}  // namespace

engine::Task<void> AuthExt::LoadCloudSave() {
  ::AuthContext* context = authContext.get();
  // The shared pointer is kept across both waits. SetAuthProvider may replace the provider
  // meanwhile, and the raw `platform` pointer below would then dangle.
  std::shared_ptr<IAuthProvider> provider = context ? context->authProvider : nullptr;
  auto* platform = dynamic_cast<GooglePlayAuthProvider*>(provider.get());
  if (platform == nullptr || ProviderType() != AuthProviderType::GPGS) co_return;
  // The slot belongs to the platform's signed-in player: the sign-in authenticates before the server exchange.
  co_await engine::WaitUntil{[] { return engine::GameServices::Get().IsAuthenticated(); }};
  // Started before the wait because LoadData first clears the completion flag that an earlier
  // sign-in may have left set.
  platform->LoadData();
  co_await engine::WaitUntil{[platform] { return platform->IsLoadataDone(); }};
  const std::string text = platform->GetCloudSaveData().value_or(std::string());
  engine::Debug::Log(fmt::format("Cloud save: read {} characters from the slot", text.size()));
  // An empty or unread slot leaves the current CloudSavedGame untouched instead of wiping it.
  if (!text.empty()) OrvaneTeam::PlayerData::CloudSavedGame = text;
}

void AuthExt::Init(::AuthContext* context) {
  authContext = engine::Ref<::AuthContext>(context);

  auto& hooks = LoadingPanel::Hooks();
  hooks.loginPlatform = [] {
    if (GooglePlayAuthProvider* provider = PlatformProvider()) provider->LoginGooglePlayGames();
  };
  hooks.hasSavedCredentials = [] { return UserPasswordAuthProvider::HasSavedCredentials(); };
  hooks.loginWithSavedCredentials = [] {
    UserPasswordAuthProvider* provider = AccountProvider();
    if (provider == nullptr) return;
    std::string username = engine::Prefs::GetString(UserPasswordAuthProvider::kUsernameKey);
    std::optional<std::string> password = engine::SecureStore::Get(UserPasswordAuthProvider::kPasswordKey);
    // Both halves are needed: the name comes from Prefs and the password from SecureStore. If
    // either is missing, no sign-in is attempted.
    if (!username.empty() && password) provider->Login(std::move(username), std::move(*password));
  };
  // The result says only whether a platform provider was there to ask. Success or failure of the
  // sign-in arrives later through the provider's callbacks.
  OrvaneTeam::ShowPolicyPanel::googlePlayLogin = [] {
    GooglePlayAuthProvider* provider = PlatformProvider();
    if (provider == nullptr) return false;
    provider->LoginGooglePlayGames();
    return true;
  };
}

// The pointer is borrowed from the context, which shares ownership; do not keep it across a wait
// or a SetAuthProvider call.
IAuthProvider* AuthExt::Provider() {
  ::AuthContext* context = authContext.get();
  return context != nullptr ? context->authProvider.get() : nullptr;
}

AuthProviderType AuthExt::ProviderType() {
  ::AuthContext* context = authContext.get();
  // Read from the context's own field, which SetAuthProvider does not change, so whoever installs
  // a provider has to keep the two in step.
  return context != nullptr ? context->authProviderType : AuthProviderType::None;
}

bool AuthExt::IsLoggedIn() {
  IAuthProvider* provider = Provider();
  return provider != nullptr && provider->IsLoggedIn();
}

std::string AuthExt::GetUserId() {
  IAuthProvider* provider = Provider();
  return provider != nullptr ? provider->GetUserId() : std::string();
}

void AuthExt::SetAuthProvider(std::shared_ptr<IAuthProvider> newProvider) {
  // Without a context the new provider is simply released.
  if (::AuthContext* context = authContext.get()) context->authProvider = std::move(newProvider);
}

bool AuthExt::IsSaving() { return isSaving; }

void AuthExt::SavedGameToCloud(std::string jsonData) {
  if (ProviderType() == AuthProviderType::None || isSaving) return;
  IAuthProvider* provider = Provider();
  if (provider == nullptr) return;
  // Set before the call, because a provider may answer at once. Set afterwards, the flag would
  // stay true and block later saves.
  isSaving = true;
  // Cleared on success and failure alike. A provider must therefore run this callback on each
  // path, even when the write did not happen.
  provider->SaveDataToCloud(std::move(jsonData), [](bool) { isSaving = false; });
}

}  // namespace Tessmor
