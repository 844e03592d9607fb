/*
 * Copies the live slot table once per edit and moves it back on request.
 */
#include "home/Heroes/FormationSnapshot.h"

#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"

namespace OrvaneTeam {

void FormationSnapshot::Take() {
  if (_slots || !PlayerData::storageData) return;
  _slots = PlayerData::storageData->listPlayerHeroSlots;
}

void FormationSnapshot::Restore() {
  if (!_slots) return;
  if (PlayerData::storageData) PlayerData::storageData->listPlayerHeroSlots = std::move(*_slots);
  // A moved-from optional still holds a value; the reset is what turns Held false.
  _slots.reset();
}

}  // namespace OrvaneTeam
