/*
 * Reads the talent ranks from a JSON content asset and finds a rank's entry in the result. The
 * text is parsed into private asset structs that hold sprite keys, and each of these is then
 * copied into a TalentTreeData with its keys resolved to sprites. The asset's order is kept, and
 * IndexOfRank relies on it running from the highest rank down.
 */
#include "foundation/Talent/TalentRankTable.h"

#include <algorithm>
#include <string>

#include "engine/content/ContentStore.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "foundation/Parsers/JsonParser.h"

namespace OrvaneTeam {
namespace {

// The asset's form: sprites by key.
struct RankRewardAsset {
  std::string iconReward;
  RewardTalentType rewardType = RewardTalentType::None;
  int32_t amount = 0;
};
ENGINE_JSON(RankRewardAsset, iconReward, rewardType, amount)

struct RankAsset {
  std::string NameRank;
  std::string iconRank;
  int32_t rankPoint = 0;
  int32_t MaxPointLeft = 0;
  TypeProgressBar typeBar = TypeProgressBar::Normal;
  float percentUpRank = 0;
  int32_t numberPresstoUpLv = 0;
  std::vector<RankRewardAsset> rewards;
};
ENGINE_JSON(RankAsset, NameRank, iconRank, rankPoint, MaxPointLeft, typeBar, percentUpRank, numberPresstoUpLv, rewards)

struct RankTableAsset {
  std::vector<RankAsset> ranks;
};
ENGINE_JSON(RankTableAsset, ranks)

engine::Sprite SpriteOf(const std::string& key) {
  if (key.empty()) return {};
  if (auto sprite = engine::ContentStore::ReadSprite(key)) return *sprite;
  return engine::Sprite{key};
}

}  // namespace

std::vector<TalentTreeData> TalentRankTable::ReadFromContent(std::string_view key) {
  std::vector<TalentTreeData> table;
  const auto text = engine::ContentStore::ReadAssetText(key);
  RankTableAsset asset;
  if (!text || !JsonParser().TryParse(*text, asset)) {
    engine::Debug::LogError("Talent rank table not readable: " + std::string(key));
    return table;
  }
  for (const RankAsset& rank : asset.ranks) {
    TalentTreeData data;
    data.NameRank = rank.NameRank;
    data.iconRank = SpriteOf(rank.iconRank);
    data.rankPoint = rank.rankPoint;
    data.MaxPointLeft = rank.MaxPointLeft;
    data.typeBar = rank.typeBar;
    data.percentUpRank = rank.percentUpRank;
    data.numberPresstoUpLv = rank.numberPresstoUpLv;
    for (const RankRewardAsset& reward : rank.rewards)
      data.rewards.push_back({SpriteOf(reward.iconReward), reward.rewardType, reward.amount});
    table.push_back(std::move(data));
  }
  return table;
}

int TalentRankTable::IndexOfRank(int count, int rank) {
  if (count <= 0) return -1;
  // With 5 entries rank 5 gives index 0 and rank 1 gives 4; rank 7 gives -2, clamped to 0. The
  // check above keeps the upper bound from falling below the lower one, which std::clamp doesn't
  // allow.
  return std::clamp(count - rank, 0, count - 1);
}

}  // namespace OrvaneTeam
