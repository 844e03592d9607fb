/*
 * Registers this component with AuthExt and installs the Google Play provider on Awake; the
 * cloud-load query is passed on to whichever provider is installed.
 */
#include "foundation/Contexts/AuthContext.h"

#include "backend/Auth/AuthExt.h"
#include "backend/Auth/GooglePlayAuthProvider.h"

void AuthContext::Awake() {
  Tessmor::AuthExt::Init(this);
  authProviderType = Tessmor::AuthProviderType::GPGS;
  authProvider = std::make_shared<Tessmor::GooglePlayAuthProvider>();
}

bool AuthContext::IsLoadDataCloudComplete() const {
  if (!authProvider || authProviderType == Tessmor::AuthProviderType::None) return true;
  return authProvider->IsLoadataDone();
}
