#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/Stats/CharacterName.h"
#include "engine/json/Json.h"
#include "engine/time/DateTime.h"
#include "foundation/Data/OrderedMap.h"
#include "foundation/Data/PlayerDungeon.h"
#include "foundation/Data/PlayerRecords.h"
#include "foundation/Data/PlayerShop.h"
#include "foundation/Data/PlayerTalentTree.h"
#include "home/HeroSlot/PlayerHeroSlotData.h"
#include "items/PlayerItemData.h"
#include "items/ServerItem.h"

namespace OrvaneTeam {

// The whole state of one player, saved as one JSON document ("PlayerData.dat") in member order. Nested
// records are shared pointers because the document may hold null for them; a new record has them all.
class PlayerStorageDataEntity {
 public:
  PlayerStorageDataEntity();

  std::vector<PlayerCurrency> currencies;
  std::vector<PlayerItems> items;
  std::vector<PlayerCharacter> ownedCharacters;
  OrderedMap<ChampClass, ChampionEquipment> DictClassEquipment;
  std::vector<PlayerEquipment> ListUserEquipment;
  engine::DateTime lastOnlineTime;
  float lastNextEnergyTime = 0.0f;
  bool isOnMusic = true;
  std::shared_ptr<PlayerTalentTree> talentTree;
  int32_t JourneyLevel = 1;
  std::optional<std::string> currentPlayerMap;
  int32_t Energy = 60;
  int32_t MaxEnergy = 30;
  bool EnergyMinMax = false;
  int64_t power = 0;
  int32_t maxStackTimeBurning = 5;
  int32_t versionSave = -1;
  int32_t Session = 0;
  int32_t timeWatchAds = 0;
  bool useLocalTime = false;
  int32_t bonusMaxEnergy = 0;
  engine::DateTime lastEnergyUpdate;
  int32_t StateLockShop = 0;
  int32_t StateLockEquip = 0;
  int32_t StateLockTalent = 0;
  int32_t StateLockChest = 0;
  int32_t StateLockSquad = 0;
  int32_t numberPlayGame = 0;
  std::shared_ptr<PlayerProfile> profile;
  std::shared_ptr<PlayerInfo> playerInfo;
  OrderedMap<std::string, PlayerItemData> listPlayerItems;
  OrderedMap<FormationSlots, PlayerHeroSlotData> listPlayerHeroSlots;
  std::optional<std::string> version;
  std::shared_ptr<PlayerDungeon> dungeon;
  std::shared_ptr<PlayerShop> shop;
  std::shared_ptr<QuestsProgress> quests;
  std::shared_ptr<::UserStateOfflineReward> userStateOfflineReward;
  std::shared_ptr<PlayerTutorial> tutorial;
  std::vector<ServerItem> userItems;

  // The sum of amount over this record's chest entries of that type and rarity.
  int32_t CountChest(EChestType type, EChestRarity rarity) const;
  // A shallow copy (nested records shared) whose lastOnlineTime is the game clock.
  std::shared_ptr<PlayerStorageDataEntity> Clone() const;
};

ENGINE_JSON(PlayerStorageDataEntity, currencies, items, ownedCharacters, DictClassEquipment, ListUserEquipment,
            lastOnlineTime, lastNextEnergyTime, isOnMusic, talentTree, JourneyLevel, currentPlayerMap, Energy, MaxEnergy,
            EnergyMinMax, power, maxStackTimeBurning, versionSave, Session, timeWatchAds, useLocalTime, bonusMaxEnergy,
            lastEnergyUpdate, StateLockShop, StateLockEquip, StateLockTalent, StateLockChest, StateLockSquad,
            numberPlayGame, profile, playerInfo, listPlayerItems, listPlayerHeroSlots, version, dungeon, shop, quests,
            userStateOfflineReward, tutorial, userItems)

}  // namespace OrvaneTeam
