#pragma once
#include "foundation/Data/IDataLoader.h"

class AuthContext;

namespace OrvaneTeam {

// The start-up read of the save file: the later of the local and the cloud copy becomes the live state; with
// no local copy the live state is written at once. A save file that cannot be read as a player state is
// moved aside ("PlayerData.dat.damaged") before the new file is written.
class PlayerStorageDataLoader : public IDataLoader {
 public:
  static constexpr const char* kDamagedSuffix = ".damaged";

  explicit PlayerStorageDataLoader(AuthContext* authContext = nullptr) : _authContext(authContext) {}

  engine::Task<void> LoadData() override;

 private:
  AuthContext* _authContext;  // kept, not used
};

}  // namespace OrvaneTeam
