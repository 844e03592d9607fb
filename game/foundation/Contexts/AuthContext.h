#pragma once
#include <memory>

#include "backend/Auth/IAuthProvider.h"
#include "engine/core/Behaviour.h"

// The account context of the start-up object: installs the sign-in provider when created.
class AuthContext : public engine::Behaviour {
 public:
  Tessmor::AuthProviderType authProviderType = Tessmor::AuthProviderType::None;
  std::shared_ptr<Tessmor::IAuthProvider> authProvider;

  void Awake() override;

  Tessmor::AuthProviderType AuthProviderType() const { return authProviderType; }
  // True when no provider is installed or the type is None; otherwise the provider's own answer.
  bool IsLoadDataCloudComplete() const;
};
