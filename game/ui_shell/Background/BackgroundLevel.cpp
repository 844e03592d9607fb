/*
 * Supplies the journey level and turns a level-based number into a texture index.
 */
#include "ui_shell/Background/BackgroundLevel.h"

#include "engine/log/Debug.h"
#include "foundation/Data/PlayerData.h"

namespace OrvaneTeam {

int BackgroundLevel::JourneyLevel() {
  if (!PlayerData::storageData) {
    engine::Debug::LogWarning("Background: no player state yet, using journey level 1");
    return 1;
  }
  return PlayerData::storageData->JourneyLevel;
}

// With 3 textures, 4 gives 1; -1 stays -1 under C++ remainder and becomes 0.
std::size_t BackgroundLevel::TextureIndex(int value, std::size_t count) {
  int index = value % static_cast<int>(count);
  return index < 0 ? 0 : static_cast<std::size_t>(index);
}

}  // namespace OrvaneTeam
