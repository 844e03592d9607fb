/*
 * Keeps the shop's part of the saved player state: counters per chest id, claim times, and lists
 * of packs and chest offers. AddReward reaches the counters through EarnChest. The records are
 * plain data with a JSON table beside each, and a new field has to join its table to be stored.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/time/DateTime.h"
#include "foundation/Data/NullWhenEmpty.h"
#include "foundation/Data/OrderedMap.h"
#include "items/ItemEnums.h"

namespace OrvaneTeam {

struct DailyPacksData {
  std::string packId;
  bool isCanBuy = false;
};
ENGINE_JSON_MEMBERS(DailyPacksData, NullWhenEmpty("packId", &DailyPacksData::packId),
                    ENGINE_JSON_FIELD(DailyPacksData, isCanBuy))

struct ShopFreeChestsData {
  EChestType chestType = EChestType::character;
  EChestRarity chestRarity = EChestRarity::normal;
  bool isFree = false;
};
ENGINE_JSON(ShopFreeChestsData, chestType, chestRarity, isFree)

struct ShopChooseCountData {
  EChestType type = EChestType::character;
  EChestRarity chestRarity = EChestRarity::normal;
  int32_t count = 0;
  int32_t canOpen = 0;
};
ENGINE_JSON(ShopChooseCountData, type, chestRarity, count, canOpen)

// The shop counters of the player state.
struct PlayerShop {
  engine::DateTime lastTimeGachaFreeEquipmentChest;
  engine::DateTime lastTimeGachaFreeCharacterChest;
  // Chest rewards from AddReward are counted here, while PlayerStorageDataEntity::CountChest sums
  // entries of userItems; the two tallies are separate.
  OrderedMap<ChestID, int32_t> chestCounts;
  OrderedMap<ChestID, int32_t> chestGachaTimeCounts;
  engine::DateTime lastClaimDailyFree;
  std::vector<DailyPacksData> dailyPacks;
  std::vector<ShopFreeChestsData> freeChestsDatas;
  std::vector<ShopChooseCountData> chooseCountDatas;

  int32_t GetChestCount(ChestID id) { return chestCounts[id]; }
  int32_t GetChestGachaTimeCount(ChestID id) { return chestGachaTimeCounts[id]; }
  void EarnChest(ChestID id, int32_t amount) { chestCounts[id] += amount; }
  // Raises only the gacha counter and takes nothing from chestCounts: counts of 3 and 0 become 3
  // and 1.
  void OnGachaChest(ChestID id) { chestGachaTimeCounts[id] += 1; }
};
ENGINE_JSON(PlayerShop, lastTimeGachaFreeEquipmentChest, lastTimeGachaFreeCharacterChest, chestCounts,
            chestGachaTimeCounts, lastClaimDailyFree, dailyPacks, freeChestsDatas, chooseCountDatas)

}  // namespace OrvaneTeam
