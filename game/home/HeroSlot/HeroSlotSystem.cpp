#include "home/HeroSlot/HeroSlotSystem.h"

#include "home/HeroSlot/HeroSlotExt.h"

namespace OrvaneTeam {

void HeroSlotSystem::Awake() {
  if (characterDatabaseOs.objectsData.empty())
    if (auto catalogue = ObjectsDatabaseOs::ReadFromContent()) characterDatabaseOs = std::move(*catalogue);
  HeroSlotExt::Register(this);
}

void HeroSlotSystem::OnDestroy() { HeroSlotExt::Unregister(this); }

}  // namespace OrvaneTeam
