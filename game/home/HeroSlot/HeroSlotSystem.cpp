#include "home/HeroSlot/HeroSlotSystem.h"

#include "home/HeroSlot/HeroSlotExt.h"

namespace OrvaneTeam {

void HeroSlotSystem::Awake() { HeroSlotExt::Register(this); }

void HeroSlotSystem::OnDestroy() { HeroSlotExt::Unregister(this); }

}  // namespace OrvaneTeam
