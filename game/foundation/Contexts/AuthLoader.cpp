/*
 * Waits for the platform services, starts the provider's login on the main context, then polls
 * until it reports signed in and stores the cloud-save text in PlayerData.
 */
#include "foundation/Contexts/AuthLoader.h"

#include "backend/Analystic/PlatformServices.h"
#include "engine/log/Debug.h"
#include "foundation/Contexts/AuthContext.h"
#include "foundation/Contexts/MainContext.h"
#include "foundation/Data/PlayerData.h"

namespace Tessmor {

AuthLoader::AuthLoader(AuthContext* authContext) : _authContext(authContext) {}

engine::Task<void> AuthLoader::LoadData() {
  AuthContext* context = _authContext.get();
  // With no provider to ask, the loader finishes at once and CloudSavedGame keeps its value.
  if (context == nullptr || !context->authProvider || context->authProviderType == AuthProviderType::None) co_return;
  // This copy keeps the provider alive across the waits, even if the context is destroyed
  // meanwhile.
  std::shared_ptr<IAuthProvider> provider = context->authProvider;
  while (!PlatformServices::Initialized()) co_await engine::Delay(1000);
  if (OrvaneTeam::MainContext* main = OrvaneTeam::MainContext::GetInstance()) main->StartRoutine(provider->LoginAsync());
  for (;;) {
    if (provider->IsLoggedIn()) {
      OrvaneTeam::PlayerData::CloudSavedGame = provider->GetCloudSaveData();
      co_return;
    }
    engine::Debug::Log("login...");
    co_await engine::Delay(2000);
  }
}

}  // namespace Tessmor
