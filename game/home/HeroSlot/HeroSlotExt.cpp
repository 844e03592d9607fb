/*
 * Looks up, fills and empties the formation slots held in the shared player state. Searches hand
 * out pointers into that state, so a write through them changes the live record. Assigning a hero
 * first clears the slot that holds its id, then gives the other records their map places from a
 * pool of free ones, and fills the target last. Catalogue lookups go through a registered system,
 * which has to be registered beforehand and may be absent.
 */
#include "home/HeroSlot/HeroSlotExt.h"

#include <algorithm>

#include "engine/core/StaticRegistry.h"
#include "foundation/Data/PlayerData.h"

namespace OrvaneTeam {

engine::Ref<HeroSlotSystem> HeroSlotExt::_heroSlotSystem;
// A work list that SetHeroToSlot refills on each call, kept between calls to reuse its memory.
std::vector<int> HeroSlotExt::_squadIndexes = [] {
  std::vector<int> v;
  v.reserve(6);
  return v;
}();

namespace {

// Passing null drops whichever system is registered, so a reset of static state leaves no old
// reference behind.
engine::StaticResetHook resetHook{[] { HeroSlotExt::Unregister(nullptr); }};

OrderedMap<FormationSlots, PlayerHeroSlotData>& Slots() {
  // Creates an empty player state on first use, so slot calls work before any data is loaded. The
  // searches for owned heroes return false in that case and create nothing.
  if (!PlayerData::storageData) PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
  return PlayerData::storageData->listPlayerHeroSlots;
}

}  // namespace

void HeroSlotExt::Register(HeroSlotSystem* system) { _heroSlotSystem = system; }

bool HeroSlotExt::TryGetCharacterData(CharacterName name, ObjectData& data) {
  if (!_heroSlotSystem) return false;
  const ObjectData* entry = _heroSlotSystem->characterDatabaseOs.GetCharacterByName(name);
  if (entry == nullptr) return false;
  // Copies the entry, so the caller can change its copy without touching the catalogue; on failure
  // the argument keeps its old value.
  data = *entry;
  return true;
}

void HeroSlotExt::Unregister(HeroSlotSystem* system) {
  // A system other than the registered one changes nothing, so an old system that unregisters late
  // cannot remove its successor.
  if (system == nullptr || _heroSlotSystem.get() == system) _heroSlotSystem = nullptr;
}

void HeroSlotExt::InitHeroSlot() {
  auto& slots = Slots();
  for (const auto slot : engine::EnumValues<FormationSlots>()) {
    // Existing records are skipped so that a second call does not wipe heroes already placed.
    if (slot == FormationSlots::None || slots.contains(slot)) continue;
    PlayerHeroSlotData data;
    data.level = 1;
    data.characterName = CharacterName::None;
    data.placeInMap = static_cast<int>(slot);
    slots.insert_or_assign(slot, std::move(data));
  }
}

bool HeroSlotExt::GetHeroSlotData(CharacterName name, PlayerHeroSlotData*& slot) {
  for (auto& [key, data] : Slots()) {
    // Searching for None finds the first empty slot, so a match alone does not mean that a hero is
    // there.
    if (data.characterName == name) {
      slot = &data;
      return true;
    }
  }
  slot = nullptr;
  return false;
}

bool HeroSlotExt::GetHeroSlotData(const std::string& userCharacterId, PlayerHeroSlotData*& slot) {
  slot = nullptr;
  if (userCharacterId.empty()) return false;
  for (auto& [key, data] : Slots()) {
    if (data.userCharacterId && !data.userCharacterId->empty() && *data.userCharacterId == userCharacterId) {
      slot = &data;
      return true;
    }
  }
  return false;
}

bool HeroSlotExt::IsInSlot(CharacterName name) {
  PlayerHeroSlotData* slot = nullptr;
  // HasHero is tested as well because the search for a name can return an empty slot.
  return GetHeroSlotData(name, slot) && slot->HasHero();
}

bool HeroSlotExt::IsInSlot(const std::string& userCharacterId) {
  PlayerHeroSlotData* slot = nullptr;
  return GetHeroSlotData(userCharacterId, slot) && slot->HasHero();
}

bool HeroSlotExt::IsInSlot(const PlayerCharacter& hero) { return IsInSlot(hero.characterName); }

// The string only selects this overload, which compares the hero's id; the one without it compares
// the name. With two owned copies of one character the answers can differ.
bool HeroSlotExt::IsInSlot(const PlayerCharacter& hero, const std::string& /*unused*/) { return IsInSlot(hero.id); }

bool HeroSlotExt::GetPlayerCharacter(CharacterName name, PlayerCharacter*& hero) {
  hero = nullptr;
  if (!PlayerData::storageData) return false;
  for (auto& entry : PlayerData::storageData->ownedCharacters) {
    if (entry.characterName == name) {
      hero = &entry;
      return true;
    }
  }
  return false;
}

bool HeroSlotExt::GetPlayerCharacter(const std::string& id, PlayerCharacter*& hero) {
  hero = nullptr;
  if (!PlayerData::storageData || id.empty()) return false;
  for (auto& entry : PlayerData::storageData->ownedCharacters) {
    if (entry.id == id) {
      hero = &entry;
      return true;
    }
  }
  return false;
}

void HeroSlotExt::SetHeroToSlot(const PlayerCharacter& hero, FormationSlots target) {
  static constexpr std::array<int, 6> kDefaultPlaces{0, 1, 2, 3, 4, 5};
  const auto& places = _heroSlotSystem ? _heroSlotSystem->placeInMaps : kDefaultPlaces;
  // Starts from the full set of places; what remains in the list at any moment is still free.
  _squadIndexes.assign(places.begin(), places.end());

  // Claims a given place and fails if another record has it or it is outside the set, as with the
  // -1 of a cleared slot.
  auto takePlace = [](int place) {
    const auto it = std::find(_squadIndexes.begin(), _squadIndexes.end(), place);
    if (it == _squadIndexes.end()) return false;
    _squadIndexes.erase(it);
    return true;
  };
  // Hands out the smallest free place, or -1 once none is left.
  auto takeLowest = [] {
    if (_squadIndexes.empty()) return -1;
    const auto it = std::min_element(_squadIndexes.begin(), _squadIndexes.end());
    const int place = *it;
    _squadIndexes.erase(it);
    return place;
  };

  auto& slots = Slots();
  const bool heroHasId = !hero.id.empty();
  // Table order decides who keeps a place. If the first two records both hold 3, the first keeps
  // it and the second moves to 0. The slot already holding this hero's id is cleared and claims
  // nothing, which leaves its place free.
  for (auto& [key, data] : slots) {
    if (heroHasId && data.userCharacterId && *data.userCharacterId == hero.id) {
      ClearHeroSlot(data);
    } else if (!takePlace(data.placeInMap)) {
      data.placeInMap = takeLowest();
    }
  }

  // Looked up after the loop, so a hero put back into its own slot is written into the record just
  // cleared.
  PlayerHeroSlotData* record = slots.TryGet(target);
  if (!record) {
    PlayerHeroSlotData made;
    made.level = 1;
    record = &slots.insert_or_assign(target, std::move(made)).first->second;
  }
  // A hero without an id (one known by name only) is no hero in the slot.
  if (hero.id.empty()) {
    record->userCharacterId.reset();
  } else {
    // Until the server's answer, the slot carries this hero's own statistics, never those of the hero it held.
    if (record->userCharacterId != hero.id) record->power = 0;
    // Written after the comparison above, which needs the previous id to tell whether the hero has
    // changed.
    record->userCharacterId = hero.id;
    record->star = hero.star;
    if (hero.stats) record->stats = hero.stats;
  }
  record->characterName = hero.characterName;
  record->placeInMap = takeLowest();
}

void HeroSlotExt::SetHeroToSlot(CharacterName name, FormationSlots slot) {
  PlayerCharacter* owned = nullptr;
  // Prefers the owned entry because it brings the id, star and statistics; otherwise the slot gets
  // a record with the name alone.
  if (GetPlayerCharacter(name, owned)) {
    SetHeroToSlot(*owned, slot);
    return;
  }
  PlayerCharacter hero;
  hero.characterName = name;
  SetHeroToSlot(hero, slot);
}

void HeroSlotExt::ClearHeroSlot(PlayerHeroSlotData& slot) {
  slot.star = 0;
  slot.userCharacterId.reset();
  slot.stats.reset();
  slot.characterName = CharacterName::None;
  // -1 is not among the default places, so the next repacking treats this slot as having none and
  // assigns it a free one.
  slot.placeInMap = -1;
}

void HeroSlotExt::ClearHeroSlot(CharacterName name) {
  PlayerHeroSlotData* slot = nullptr;
  if (GetHeroSlotData(name, slot)) ClearHeroSlot(*slot);
}

}  // namespace OrvaneTeam
