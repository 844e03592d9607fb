#pragma once
#include <map>
#include <optional>
#include <vector>

#include "engine/content/Sprite.h"
#include "foundation/Config/RewardData.h"

namespace OrvaneTeam {

struct RewardIconStoryline {
  RewardType typeReward = RewardType::Exp;
  engine::Sprite icon;
};

// The story log's icons by reward kind; the dictionary is built on first use, the first entry of a kind winning.
class RewardIconDataStory {
 public:
  std::vector<RewardIconStoryline> rewardStoryLine;
  std::optional<std::map<RewardType, engine::Sprite>> iconDictionaryStoryline;

  void InitIconStoryline();
  std::optional<engine::Sprite> GetIconForStoryline(RewardType type);
};

enum class RewardEndGameType : int32_t {
  Gold = 0, Gem = 1, Cat = 2, Hamster = 3, Sloth = 4, Energy = 5, Hammer = 6, Meat = 7, blue_stone = 8,
};
ENGINE_ENUM(RewardEndGameType, Gold, Gem, Cat, Hamster, Sloth, Energy, Hammer, Meat, blue_stone)

struct RewardIconEntry {
  RewardEndGameType rewardType = RewardEndGameType::Gold;
  engine::Sprite icon;
};

// The end-of-run reward icons.
class RewardIconData {
 public:
  std::vector<RewardIconEntry> rewardIcons;
  std::optional<std::map<RewardEndGameType, engine::Sprite>> iconDictionary;

  void Initialize();
  std::optional<engine::Sprite> GetIcon(RewardEndGameType type);
  // The first entry whose kind has the same name as the reward kind.
  std::optional<engine::Sprite> GetIcon(RewardType type) const;
};

}  // namespace OrvaneTeam
