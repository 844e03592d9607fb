#pragma once
#include "engine/core/Object.h"
#include "foundation/Data/IDataLoader.h"

class AuthContext;

namespace Tessmor {

// The sign-in loader: completes once the installed provider reports signed in (server login and the whole
// user-data download done), and takes the provider's cloud-save text.
class AuthLoader : public OrvaneTeam::IDataLoader {
 public:
  explicit AuthLoader(AuthContext* authContext);
  engine::Task<void> LoadData() override;

 private:
  engine::Ref<AuthContext> _authContext;
};

}  // namespace Tessmor
