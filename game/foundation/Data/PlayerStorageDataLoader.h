#pragma once
#include <cstddef>

#include "foundation/Data/IDataLoader.h"

class AuthContext;

namespace OrvaneTeam {

// The start-up read of the save file: the later of the local and the cloud copy becomes the live state; with
// no local copy the live state is written at once. A save file that cannot be read as a player state is
// moved aside ("PlayerData.dat.damaged") before the new file is written; so is a save larger than
// kMaxSaveBytes (never read whole) and a folder, FIFO or device standing at the save's path (reported as a
// save that cannot be written). The read never blocks on what it finds there.
class PlayerStorageDataLoader : public IDataLoader {
 public:
  static constexpr const char* kDamagedSuffix = ".damaged";
  static constexpr size_t kMaxSaveBytes = 16 * 1024 * 1024;

  explicit PlayerStorageDataLoader(AuthContext* authContext = nullptr) : _authContext(authContext) {}

  engine::Task<void> LoadData() override;

 private:
  AuthContext* _authContext;  // kept, not used
};

}  // namespace OrvaneTeam
