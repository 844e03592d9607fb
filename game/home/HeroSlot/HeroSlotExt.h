#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/Data/PlayerRecords.h"
#include "home/HeroSlot/HeroSlotSystem.h"
#include "home/HeroSlot/PlayerHeroSlotData.h"

namespace OrvaneTeam {

// The formation slots of the live player state. Lookups return the first match in table order; a null or
// empty hero id never matches. Nothing here saves or talks to the server.
class HeroSlotExt {
 public:
  static void Register(HeroSlotSystem* system);
  static void Unregister(HeroSlotSystem* system);

  // Adds every missing slot (level 1, no hero, place = the slot's number); existing slots stay.
  static void InitHeroSlot();

  static bool GetHeroSlotData(CharacterName name, PlayerHeroSlotData*& slot);
  static bool GetHeroSlotData(const std::string& userCharacterId, PlayerHeroSlotData*& slot);
  static bool IsInSlot(CharacterName name);
  static bool IsInSlot(const std::string& userCharacterId);
  static bool IsInSlot(const PlayerCharacter& hero);
  static bool IsInSlot(const PlayerCharacter& hero, const std::string& unused);

  // The catalogue entry of the registered system; false when none matches or no system is registered.
  static bool TryGetCharacterData(CharacterName name, ObjectData& data);

  static bool GetPlayerCharacter(CharacterName name, PlayerCharacter*& hero);
  static bool GetPlayerCharacter(const std::string& id, PlayerCharacter*& hero);

  // Puts the hero into the slot (it leaves any other slot) and repacks the map places. The slot takes the
  // hero's star and statistics until the server answers with its own.
  static void SetHeroToSlot(const PlayerCharacter& hero, FormationSlots slot);
  // The same for a hero known by name only (a starter roster): uses its owned entry, or the name alone.
  static void SetHeroToSlot(CharacterName name, FormationSlots slot);

  // Empties a slot record: no hero, star 0, no stats, name None, place -1; level, power and gear stay.
  static void ClearHeroSlot(PlayerHeroSlotData& slot);
  static void ClearHeroSlot(CharacterName name);

 private:
  static engine::Ref<HeroSlotSystem> _heroSlotSystem;
  static std::vector<int> _squadIndexes;
};

}  // namespace OrvaneTeam
