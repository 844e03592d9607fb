/*
 * Sells one talent level per call from the player's saved state. BuyTalent finds the player's rank
 * in a table read from the content folder, takes the price stored in nextStatsPrice and raises the
 * level and its running total. The same call then checks the half-rank reward and the step to the
 * next rank, and last rewrites the stored prices. A purchase is therefore charged at the price
 * already in the state, not at one worked out on the spot.
 */
#include "devserver/TalentApi.h"

#include "devserver/RequestFields.h"

#include <cmath>
#include <filesystem>

namespace pallowin::devserver {

using wire::ApiError;
using wire::Json;

namespace {

// Indexed by the request's stat: 0 HP, 1 ATK, 2 DEF. Both arrays and the cases of BonusAtRank must
// keep this order.
constexpr const char* kLevels[] = {"hpTalentLevel", "atkTalentLevel", "defTalentLevel"};
constexpr const char* kTotals[] = {"totalHpBonus", "totalAtkBonus", "totalDefBonus"};
constexpr int kGold = 1, kGem = 2, kMaxEnergy = 3, kEnergy = 4;

// The result points into the table, and stays good through BuyTalent because Ranks() fills the
// table no more than once.
const Json* RankEntry(const Json& ranks, long long rank) {
  for (const auto& entry : ranks)
    if (entry.value("rankPoint", 0LL) == rank) return &entry;
  return nullptr;
}

}  // namespace

long long TalentApi::PriceAtRank(long long rank) {
  if (rank < 1) return 0;
  // Rank 1 gives 47.3, so 470. Rank 5 gives exactly 192.5, which goes to the even 192 and a price
  // of 1920; std::round would make it 1930.
  const double value = (58.0 * rank * rank + 15.0 * rank + 400.0) / 10.0;
  return static_cast<long long>(std::nearbyint(value)) * 10;  // the default rounding mode is to even
}

long long TalentApi::BonusAtRank(long long rank, int stat) {
  if (rank < 1) return 0;
  switch (stat) {
    case 0: return 4 * rank + 8;
    case 1: return rank + 3;
    default: return rank;
  }
}

const Json& TalentApi::Ranks() {
  if (!ranksRead_) {
    // Set before the read, so the file is tried once per TalentApi and later changes to it are not
    // picked up.
    ranksRead_ = true;
    ranks_ = Json::array();
    const auto file = state_.contentDir / "assets" / "TalentTreeData.json";
    if (std::filesystem::exists(file)) {
      const Json doc = ReadJsonFile(file);
      if (doc.contains("ranks") && doc["ranks"].is_array()) ranks_ = doc["ranks"];
    }
  }
  return ranks_;
}

Json TalentApi::BuyTalent(const ApiCall& call) {
  const auto stat = static_cast<int>(RequireInt(call.input, "stat", 0, 2));
  Json& talent = state_.player["talent"];
  Json& user = talent["userTalent"];
  // A new account's rank 0 is the first rank.
  const long long rank = std::max(1LL, user.value("rankTalent", 0LL));
  user["rankTalent"] = rank;
  const Json* rankEntry = RankEntry(Ranks(), rank);
  if (rankEntry == nullptr) throw ApiError(wire::kNotFound, "No such talent rank");
  const long long presses = rankEntry->value("numberPresstoUpLv", 0LL);
  // Each stat may take a third of the rank's presses: with 30 presses, ten levels each. The
  // division drops the remainder, so the table's count has to be a multiple of 3 for the three
  // levels to add up to it.
  if (user.value(kLevels[stat], 0LL) >= presses / 3) throw ApiError(wire::kBadRequest, "The talent is at its maximum");
  Json* price = nullptr;
  for (auto& entry : talent["nextStatsPrice"])
    if (entry.value("stat", -1) == stat) price = &entry;
  if (price == nullptr) throw ApiError(wire::kNotFound, "No price for this stat");
  // Comes after the checks above and before any level changes, so a call they refuse costs
  // nothing.
  state_.Spend("coin", price->value("price", 0LL));

  user[kLevels[stat]] = user.value(kLevels[stat], 0LL) + 1;
  // Levels start again at each rank, while the totals keep adding up across ranks.
  user[kTotals[stat]] = user.value(kTotals[stat], 0LL) + BonusAtRank(rank, stat);
  user["countUp"] = user.value("countUp", 0LL) + 1;
  const long long sum = user.value("hpTalentLevel", 0LL) + user.value("atkTalentLevel", 0LL) +
                        user.value("defTalentLevel", 0LL);
  Json data = Json::object();
  Json midRewards = Json::array();
  long long maxEnergy = 0;
  Json& claimed = user["listRankClaimedRewards"];
  if (!claimed.is_object()) claimed = Json::object();
  const std::string rankKey = std::to_string(rank);
  const Json& rewards = rankEntry->contains("rewards") ? (*rankEntry)["rewards"] : Json::array();
  // Doubling the sum avoids rounding the midpoint: with 15 presses it is reached at 8 levels, not
  // 7. The claimed flag, kept per rank, limits the reward to once.
  if (presses > 0 && 2 * sum >= presses && !claimed.value(rankKey, false)) {
    claimed[rankKey] = true;
    if (rewards.is_array() && !rewards.empty()) {
      const int type = rewards[0].value("rewardType", 0);
      const long long amount = rewards[0].value("amount", 0LL);
      if (type == kGold) state_.Credit("coin", amount);
      if (type == kGem) state_.Credit("gem", amount);
      if (type == kEnergy) state_.Credit("energy", amount);
      if (type == kMaxEnergy) {
        Json& storage = state_.Storage();
        maxEnergy = storage.value("maxEnergy", 0LL) + amount;
        storage["maxEnergy"] = maxEnergy;
        user["totalMaxEnergyBonus"] = user.value("totalMaxEnergyBonus", 0LL) + amount;
      }
      midRewards.push_back({{"type", type}, {"amount", amount}});
    }
  }
  Json report = nullptr;
  // Uses the sum taken before the levels are reset. At the table's last rank nothing resets, so
  // the levels stay full and further purchases are refused as at maximum.
  if (presses > 0 && sum >= presses && RankEntry(Ranks(), rank + 1) != nullptr) {
    Json changes = Json::array();
    for (int s = 0; s < 3; ++s) {
      const long long before = BonusAtRank(rank, s), after = BonusAtRank(rank + 1, s);
      // From rank 1 to 2, HP reports 12, 4 and 16.
      changes.push_back({{"code", s}, {"oldValue", before}, {"bonusValue", after - before}, {"newValue", after}});
      user[kLevels[s]] = 0;
    }
    user["rankTalent"] = rank + 1;
    report = {{"newRank", rank + 1}, {"nextRankReward", std::move(changes)}};
  }
  // Read again because the rank may just have gone up; the next purchase must be priced at the new
  // one.
  const long long nowRank = user.value("rankTalent", rank);
  for (auto& entry : talent["nextStatsPrice"]) {
    entry["price"] = PriceAtRank(nowRank);
    entry["bonus"] = BonusAtRank(nowRank, entry.value("stat", 0));
  }
  state_.changed = true;
  data = state_.TalentData();
  data["nextRankReport"] = std::move(report);
  data["rewardMidLevelTalent"] = std::move(midRewards);
  data["maxEnergy"] = maxEnergy;
  return wire::Success(std::move(data));
}

}  // namespace pallowin::devserver
