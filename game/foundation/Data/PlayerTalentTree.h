/*
 * Holds a player's talent state as plain data that goes to and from JSON, with small helpers for
 * claimed rank rewards and price lookup. The helpers work on the fields directly and save nothing.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "engine/json/Json.h"
#include "foundation/Data/OrderedMap.h"

namespace OrvaneTeam {

enum class UpType : int32_t { HP = 0, ATK = 1, DEF = 2 };
ENGINE_ENUM(UpType, HP, ATK, DEF)

struct TalentNextStatsPrice {
  UpType stat = UpType::HP;
  int32_t price = 0;
  int32_t bonus = 0;
};
ENGINE_JSON(TalentNextStatsPrice, stat, price, bonus)

// Talent levels and rank rewards of the player state.
struct PlayerTalentTree {
  int32_t hpTalentLevel = 0;
  int32_t atkTalentLevel = 0;
  int32_t defTalentLevel = 0;
  int32_t rankTalent = 1;
  int32_t countUp = 0;
  OrderedMap<int32_t, bool> listRankclaimedRewards;
  int32_t atkBonusRank = 0;
  int32_t defBonusRank = 0;
  int32_t totalHpBonus = 0;
  int32_t totalAtkBonus = 0;
  int32_t totalDefBonus = 0;
  int32_t totalMaxEnergyBonus = 0;
  std::vector<TalentNextStatsPrice> nextStatsPrice;

  bool IsRewardClaimed(int32_t rank) const {
    // A rank with no entry and a rank stored as false both read as unclaimed.
    const bool* claimed = listRankclaimedRewards.TryGet(rank);
    return claimed != nullptr && *claimed;
  }
  // Claiming the same rank again leaves its one entry true.
  void ClaimReward(int32_t rank) { listRankclaimedRewards.insert_or_assign(rank, true); }
  // The first price entry of that stat, or null.
  TalentNextStatsPrice* GetNextStatsPriceData(UpType stat) {
    // The result points into nextStatsPrice, so it is good only until that vector grows, is
    // reassigned or is destroyed.
    for (auto& entry : nextStatsPrice)
      if (entry.stat == stat) return &entry;
    return nullptr;
  }
};
ENGINE_JSON(PlayerTalentTree, hpTalentLevel, atkTalentLevel, defTalentLevel, rankTalent, countUp, listRankclaimedRewards,
            atkBonusRank, defBonusRank, totalHpBonus, totalAtkBonus, totalDefBonus, totalMaxEnergyBonus, nextStatsPrice)

}  // namespace OrvaneTeam
