#pragma once
// Hero-slot, star and talent records of the server.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/Records/CurrenciesWrapper.h"
#include "combat/Stats/Stats.h"
#include "engine/json/Json.h"
#include "foundation/Data/OrderedMap.h"
#include "foundation/Data/PlayerRecords.h"
#include "foundation/Data/PlayerTalentTree.h"
#include "foundation/Talent/TalentTreeData.h"
#include "home/HeroSlot/PlayerHeroSlotData.h"
#include "items/ItemEnums.h"

// One formation slot as the server holds it. An empty `characterName` is an empty slot; its id is then null
// (or empty text, which means the same).
struct HeroSlotWrapper {
  int32_t slotNumber = 0;
  std::optional<std::string> userCharacterId;
  int32_t level = 0;
  int32_t star = 0;
  std::string characterName;
  OrvaneTeam::Stats stats;
  int32_t placeInMap = 0;
  int64_t power = 0;
  OrvaneTeam::OrderedMap<OrvaneTeam::ItemTypes, OrvaneTeam::PlayerHeroSlotItemData> itemSlots;
};
ENGINE_JSON(HeroSlotWrapper, slotNumber, userCharacterId, level, star, characterName, stats, placeInMap, power,
            itemSlots)

// A hero put into a slot (the add-hero-slot body is a bare JSON array of these).
struct SlotCharacterPairWrapper {
  int32_t slotNumber = 0;
  std::string userCharacterId;
};
ENGINE_JSON(SlotCharacterPairWrapper, slotNumber, userCharacterId)

struct SlotCharacterPairs {
  std::vector<SlotCharacterPairWrapper> slotCharacterPair;
};
ENGINE_JSON(SlotCharacterPairs, slotCharacterPair)

// Where a slot's hero stands on the squad map (the set-place-in-map body is a bare JSON array of these).
struct PlaceInMapPair {
  std::optional<int32_t> slotNumber;
  int32_t placeNumber = 0;
};
ENGINE_JSON(PlaceInMapPair, slotNumber, placeNumber)

struct UpgradeHeroSlotWrapper {
  std::optional<CurrenciesWrapper> currencies;
  std::vector<HeroSlotWrapper> heroSlot;
};
ENGINE_JSON(UpgradeHeroSlotWrapper, currencies, heroSlot)

struct StarUpResources {
  std::string userCharacterId;
  int32_t amount = 0;
};
ENGINE_JSON(StarUpResources, userCharacterId, amount)

struct StarUpWrapper {
  std::string userCharacterId;
  std::vector<StarUpResources> resources;
};
ENGINE_JSON(StarUpWrapper, userCharacterId, resources)

struct HeroSlotAndCharacterData {
  std::vector<HeroSlotWrapper> heroSlot;
  std::vector<OrvaneTeam::PlayerCharacter> character;
};
ENGINE_JSON(HeroSlotAndCharacterData, heroSlot, character)

struct TalentRankReward {
  OrvaneTeam::UpType code = OrvaneTeam::UpType::HP;
  int32_t oldValue = 0;
  int32_t bonusValue = 0;
  int32_t newValue = 0;
};
ENGINE_JSON(TalentRankReward, code, oldValue, bonusValue, newValue)

struct NextRankReportData {
  int32_t newRank = 0;
  std::vector<TalentRankReward> nextRankReward;
};
ENGINE_JSON(NextRankReportData, newRank, nextRankReward)

// The talent state as the server sends it. `coundefBonusRanktUp` is the server's key for the DEF bonus rank.
struct UserTalentData {
  int32_t hpTalentLevel = 0;
  int32_t atkTalentLevel = 0;
  int32_t defTalentLevel = 0;
  int32_t rankTalent = 0;
  int32_t countUp = 0;
  OrvaneTeam::OrderedMap<int32_t, bool> listRankClaimedRewards;
  int32_t hpBonusRank = 0;
  int32_t atkBonusRank = 0;
  int32_t coundefBonusRanktUp = 0;
  int32_t totalHpBonus = 0;
  int32_t totalAtkBonus = 0;
  int32_t totalDefBonus = 0;
  int32_t totalMaxEnergyBonus = 0;
};
ENGINE_JSON(UserTalentData, hpTalentLevel, atkTalentLevel, defTalentLevel, rankTalent, countUp,
            listRankClaimedRewards, hpBonusRank, atkBonusRank, coundefBonusRanktUp, totalHpBonus, totalAtkBonus,
            totalDefBonus, totalMaxEnergyBonus)

// The talent tree's own reward kinds, shared with the talent screens.
using OrvaneTeam::RewardTalentType;

struct RewardMidLevelTalent {
  RewardTalentType type = RewardTalentType::None;
  int32_t amount = 0;
};
ENGINE_JSON(RewardMidLevelTalent, type, amount)

struct BuyTalentData {
  std::optional<NextRankReportData> nextRankReport;
  std::optional<CurrenciesWrapper> currencies;
  std::optional<UserTalentData> userTalent;
  std::vector<OrvaneTeam::TalentNextStatsPrice> nextStatsPrice;
  std::vector<RewardMidLevelTalent> rewardMidLevelTalent;
  std::vector<HeroSlotWrapper> heroSlots;
  int32_t maxEnergy = 0;
};
ENGINE_JSON(BuyTalentData, nextRankReport, currencies, userTalent, nextStatsPrice, rewardMidLevelTalent, heroSlots,
            maxEnergy)
