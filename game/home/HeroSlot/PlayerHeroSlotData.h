#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "combat/Stats/Stats.h"
#include "engine/json/Json.h"
#include "foundation/Data/OrderedMap.h"
#include "items/ItemEnums.h"

namespace OrvaneTeam {

// The squad's slots; the key of the formation table. On the wire a slot is its number.
enum class FormationSlots : int16_t { None = -1, Slot01 = 0, Slot02 = 1, Slot03 = 2, Slot04 = 3 };
ENGINE_ENUM(FormationSlots, None, Slot01, Slot02, Slot03, Slot04)

// The gear worn in one equipment slot of a formation slot; a null configId means nothing is worn.
struct PlayerHeroSlotItemData {
  std::optional<std::string> userItemId;
  std::optional<std::string> configId;
  int32_t slotItemLevel = 0;
  ItemRarities rarity = ItemRarities::Common;
  bool operator==(const PlayerHeroSlotItemData&) const = default;
};
ENGINE_JSON(PlayerHeroSlotItemData, userItemId, configId, slotItemLevel, rarity)

// One formation slot: the hero it holds (none when userCharacterId is null), the slot's level, the server's
// statistics and power for the hero, its map place and the gear worn in it.
struct PlayerHeroSlotData {
  int32_t star = 0;
  std::optional<std::string> userCharacterId;
  std::optional<Stats> stats;
  int64_t power = 0;
  int32_t level = 0;
  CharacterName characterName = CharacterName::None;
  int32_t placeInMap = -1;
  OrderedMap<ItemTypes, PlayerHeroSlotItemData> equipmentSlots;

  bool HasHero() const { return userCharacterId.has_value(); }

  // The save's form of the hero id: null for no hero. An empty text (what earlier saves wrote for an empty
  // server slot) names no hero either and reads as null.
  const std::optional<std::string>& SavedUserCharacterId() const { return userCharacterId; }
  void SetSavedUserCharacterId(std::optional<std::string> id) {
    userCharacterId = id && !id->empty() ? std::move(id) : std::nullopt;
  }
};
ENGINE_JSON_MEMBERS(PlayerHeroSlotData, ENGINE_JSON_FIELD(PlayerHeroSlotData, star),
                    ::engine::json::Property("userCharacterId", &PlayerHeroSlotData::SavedUserCharacterId,
                                             &PlayerHeroSlotData::SetSavedUserCharacterId),
                    ENGINE_JSON_FIELD(PlayerHeroSlotData, stats),
                    ENGINE_JSON_FIELD(PlayerHeroSlotData, power), ENGINE_JSON_FIELD(PlayerHeroSlotData, level),
                    ENGINE_JSON_FIELD(PlayerHeroSlotData, characterName),
                    ENGINE_JSON_FIELD(PlayerHeroSlotData, placeInMap),
                    ENGINE_JSON_FIELD(PlayerHeroSlotData, equipmentSlots),
                    ::engine::json::Property("HasHero", &PlayerHeroSlotData::HasHero))

}  // namespace OrvaneTeam
