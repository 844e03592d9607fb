/*
 * Defines plain records of the saved player state and, beside each one, the table that maps its
 * fields to JSON. Other code changes the fields directly, and the tables are used when
 * PlayerDataStorage renders the state, so a new field has to join its table to be stored. Records
 * with plain text fields list their members one by one so that the texts can pass through
 * NullWhenEmpty.
 */
#pragma once
// Small records of the player state. Texts without a default are null in a new record: the code keeps them
// as empty texts and the save writes them as null (NullWhenEmpty).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "combat/Stats/Stats.h"
#include "engine/json/Json.h"
#include "engine/time/DateTime.h"
#include "foundation/Currency/Currency.h"
#include "foundation/Data/CurrencyId.h"
#include "foundation/Data/NullWhenEmpty.h"
#include "foundation/Data/OrderedMap.h"

namespace OrvaneTeam {

// One wallet entry.
struct PlayerCurrency {
  // Lookups stop at the first entry with the id, so a wallet should hold one entry per id;
  // InitPlayerCurrencies checks for one before it adds.
  CurrencyId id = CurrencyId::coin;
  Currency amount;
  bool operator==(const PlayerCurrency&) const = default;
};
ENGINE_JSON(PlayerCurrency, id, amount)

struct PlayerItems {
  // GetPlayerItem searches by this text and InitPlayerItems removes entries where it is empty, so
  // a new entry needs it set.
  std::string item_id;
  int32_t owned_amount = 0;
  bool operator==(const PlayerItems&) const = default;
};
ENGINE_JSON_MEMBERS(PlayerItems, NullWhenEmpty("item_id", &PlayerItems::item_id),
                    ENGINE_JSON_FIELD(PlayerItems, owned_amount))

enum class ShardType : int32_t { Character = 1, Shard = 2 };
ENGINE_ENUM(ShardType, Character, Shard)

// One owned hero (or shard) entry. Heroes have no level: levels belong to formation slots.
struct PlayerCharacter {
  std::string id;
  std::string userId;
  std::string characterConfigId;
  // The value 0 names neither ShardType member. AddNewCharacter does not set this field, so code
  // that branches on it has to expect 0 for an owned hero.
  ShardType type = static_cast<ShardType>(0);
  std::optional<Stats> stats;
  int32_t shardCount = 0;
  int32_t star = 0;
  // Identifies a hero: AddNewCharacter adds no second entry with the same value.
  CharacterName characterName = CharacterName::None;
};
ENGINE_JSON_MEMBERS(PlayerCharacter, NullWhenEmpty("id", &PlayerCharacter::id),
                    NullWhenEmpty("userId", &PlayerCharacter::userId),
                    NullWhenEmpty("characterConfigId", &PlayerCharacter::characterConfigId),
                    ENGINE_JSON_FIELD(PlayerCharacter, type), ENGINE_JSON_FIELD(PlayerCharacter, stats),
                    ENGINE_JSON_FIELD(PlayerCharacter, shardCount), ENGINE_JSON_FIELD(PlayerCharacter, star),
                    ENGINE_JSON_FIELD(PlayerCharacter, characterName))

enum class EquipmentTypes : int32_t { Armor = 0, Helmet = 1, Necklace = 2, Ring = 3, Weapon = 4, Weapon2 = 5 };
ENGINE_ENUM(EquipmentTypes, Armor, Helmet, Necklace, Ring, Weapon, Weapon2)

struct PlayerEquipment {
  std::string EquipmentID;
  int32_t Level = 1;
  bool Equipped = false;
  // The field shares its enumeration's name and hides it inside the struct, hence the OrvaneTeam::
  // qualifier.
  OrvaneTeam::EquipmentTypes EquipmentTypes = OrvaneTeam::EquipmentTypes::Armor;
};
ENGINE_JSON_MEMBERS(PlayerEquipment, NullWhenEmpty("EquipmentID", &PlayerEquipment::EquipmentID),
                    ENGINE_JSON_FIELD(PlayerEquipment, Level), ENGINE_JSON_FIELD(PlayerEquipment, Equipped),
                    ENGINE_JSON_FIELD(PlayerEquipment, EquipmentTypes))

struct ChampionEquipment {
  // Keyed by slot: Weapon and Weapon2 are separate keys, so two weapons fit. The item carries its
  // own EquipmentTypes as well, and nothing here keeps it equal to the key.
  OrderedMap<EquipmentTypes, PlayerEquipment> DictEquipmentInChampion;
};
ENGINE_JSON(ChampionEquipment, DictEquipmentInChampion)

struct PlayerProfile {
  std::string userId;
  std::string email;
  std::string displayName;
  std::string avatarId;
  int32_t role = 0;
  int32_t status = 0;
};
ENGINE_JSON_MEMBERS(PlayerProfile, NullWhenEmpty("userId", &PlayerProfile::userId),
                    NullWhenEmpty("email", &PlayerProfile::email),
                    NullWhenEmpty("displayName", &PlayerProfile::displayName),
                    NullWhenEmpty("avatarId", &PlayerProfile::avatarId), ENGINE_JSON_FIELD(PlayerProfile, role),
                    ENGINE_JSON_FIELD(PlayerProfile, status))

struct PlayerInfo {
  std::string playerName;
  // Separate from PlayerProfile::avatarId: writing one leaves the other unchanged.
  std::string avatarId;
  std::string frameId;
  std::string titleId;
};
ENGINE_JSON_MEMBERS(PlayerInfo, NullWhenEmpty("playerName", &PlayerInfo::playerName),
                    NullWhenEmpty("avatarId", &PlayerInfo::avatarId), NullWhenEmpty("frameId", &PlayerInfo::frameId),
                    NullWhenEmpty("titleId", &PlayerInfo::titleId))

// Finished tutorial steps, in the order they finished; the list is missing until first use.
struct PlayerTutorial {
  std::optional<std::vector<std::string>> doneTutorials;

  // Not const, since asking creates the list when it is missing; a mere query can change the state
  // that is saved next.
  bool IsDone(const std::string& tutorialId);
  // Appends without a duplicate check: callers test IsDone first.
  void OnDone(const std::string& tutorialId);
};
ENGINE_JSON(PlayerTutorial, doneTutorials)

struct QuestProgress {
  std::string questId;
  uint32_t progress = 0;
  bool received = false;
};
ENGINE_JSON_MEMBERS(QuestProgress, NullWhenEmpty("questId", &QuestProgress::questId),
                    ENGINE_JSON_FIELD(QuestProgress, progress), ENGINE_JSON_FIELD(QuestProgress, received))

struct QuestsProgress {
  std::vector<QuestProgress> dailyQuests;
  uint32_t dailyPoint = 0;
  uint32_t weeklyPoint = 0;
  // The claimed milestones are plain lists without a duplicate check, so a caller has to look for
  // a value before appending it.
  std::vector<uint32_t> dailyClaimedMileStone;
  std::vector<uint32_t> weeklyClaimedMileStone;
};
ENGINE_JSON(QuestsProgress, dailyQuests, dailyPoint, weeklyPoint, dailyClaimedMileStone, weeklyClaimedMileStone)

}  // namespace OrvaneTeam

// The idle-reward state (a server record; kept in the player state). A new record starts at the current UTC
// time.
struct UserStateOfflineReward {
  UserStateOfflineReward() : _lastUpdateTime(engine::DateTime::UtcNow()) {}
  engine::DateTime lastUpdateTime() const { return _lastUpdateTime; }
  void SetLastUpdateTime(engine::DateTime value) { _lastUpdateTime = value; }

 private:
  engine::DateTime _lastUpdateTime;
};
// The private field is stored through its getter and setter under the key lastUpdateTime, without
// the underscore. The field can be renamed freely, but a changed key would no longer match
// existing saves.
ENGINE_JSON_MEMBERS(UserStateOfflineReward,
                    ::engine::json::Property("lastUpdateTime", &UserStateOfflineReward::lastUpdateTime,
                                             &UserStateOfflineReward::SetLastUpdateTime))
