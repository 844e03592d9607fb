/*
 * Flattens one hero slot entry of an equip answer into a HeroSlotWrapper by field copies, leaving
 * out its itemSlots.
 */
#include "items/Equipment/EquipRecords.h"

namespace OrvaneTeam {

HeroSlotWrapper ItemEquipMessageData::ToHeroSlot() const {
  HeroSlotWrapper slot;
  slot.slotNumber = slotNumber;
  slot.userCharacterId = userCharacterId;
  slot.level = level;
  slot.star = star;
  slot.characterName = characterName;
  slot.stats = stats;
  slot.placeInMap = placeInMap;
  slot.power = power;
  return slot;
}

}  // namespace OrvaneTeam
