/*
 * Builds the player state a headless battle starts from. SquadState reads the base statistics
 * through ContentStats and writes each hero twice, as an owned character and as a formation slot,
 * joined by the same id.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/Battle/WaveFight.h"
#include "combat/Stats/CharactorStats.h"
#include "engine/content/ContentStore.h"
#include "foundation/Data/OrderedMap.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Parsers/JsonParser.h"

namespace combat_test {

using namespace OrvaneTeam;

// The base statistics of the content, by character.
inline OrderedMap<CharacterName, CharactorStats> ContentStats() {
  // If the asset cannot be read the map stays empty, and no error is raised.
  OrderedMap<CharacterName, CharactorStats> stats;
  if (auto text = engine::ContentStore::ReadAssetText("CharacterStats")) JsonParser().TryParse(*text, stats);
  return stats;
}

// A player state whose formation slots hold `heroes` in order (places 0, 1, ...), each owned with the content's
// base statistics.
inline std::shared_ptr<PlayerStorageDataEntity> SquadState(const std::vector<CharacterName>& heroes) {
  auto state = std::make_shared<PlayerStorageDataEntity>();
  const auto stats = ContentStats();
  const FormationSlots keys[] = {FormationSlots::Slot01, FormationSlots::Slot02, FormationSlots::Slot03,
                                 FormationSlots::Slot04, FormationSlots::None};
  // At most five heroes are placed, one per key, and further ones are dropped. A hero without base
  // statistics keeps the defaults, and its slot copies them, so the two records agree.
  for (std::size_t i = 0; i < heroes.size() && i < std::size(keys); ++i) {
    PlayerCharacter owned;
    owned.id = "char-" + std::to_string(i);
    owned.characterName = heroes[i];
    if (const auto* base = stats.TryGet(heroes[i])) owned.stats = base->Stats;
    state->ownedCharacters.push_back(owned);
    PlayerHeroSlotData slot;
    slot.userCharacterId = owned.id;
    slot.characterName = heroes[i];
    slot.level = 1;
    slot.placeInMap = static_cast<int>(i);
    slot.stats = owned.stats;
    state->listPlayerHeroSlots.insert_or_assign(keys[i], slot);
  }
  return state;
}

// Four heroes fill Slot01 to Slot04. The list is built once and returned by reference, so callers
// share it.
inline const std::vector<CharacterName>& SampleSquad() {
  static const std::vector<CharacterName> squad = {CharacterName::Rabbit, CharacterName::FennecFox,
                                                   CharacterName::Hamster, CharacterName::Penguin};
  return squad;
}

}  // namespace combat_test
