#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Sprite.h"
#include "engine/json/EnumNames.h"
#include "foundation/Config/RewardData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "items/Rewards/RewardInfo.h"

namespace OrvaneTeam {

enum class TypeProgressBar : int32_t { Normal = 0, Finish = 1 };
ENGINE_ENUM(TypeProgressBar, Normal, Finish)

enum class RewardTalentType : int32_t { None = 0, Gold = 1, Gem = 2, MaxEnergy = 3, Energy = 4 };
ENGINE_ENUM(RewardTalentType, None, Gold, Gem, MaxEnergy, Energy)

// One talent rank as set in the editor, with the rewards paid when the rank is completed.
class TalentTreeData {
 public:
  struct Reward {
    engine::Sprite iconReward;
    RewardTalentType rewardType = RewardTalentType::None;
    int32_t amount = 0;
  };
  // One line of the reward popup.
  using RewardEntry = RewardInfo;

  std::string NameRank;
  engine::Sprite iconRank;
  int32_t rankPoint = 0;
  int32_t MaxPointLeft = 0;
  TypeProgressBar typeBar = TypeProgressBar::Normal;
  float percentUpRank = 0;
  int32_t numberPresstoUpLv = 0;
  std::vector<Reward> rewards;

  // The live player state.
  static const std::shared_ptr<PlayerStorageDataEntity>& storageData();

  // Pays the rank's rewards: energy and the cap straight into the player state, the rest through the reward
  // popup, which shows every entry and credits the currencies.
  static void ApplyRewards(const TalentTreeData& data);
  static void ShowAndEarnRewards(const std::vector<RewardEntry>& rewards);

  // The reward popup hook for tests and tools; without one the rewards open the game's reward popup, which shows
  // and credits them (credited directly when the scene has no popup, so that no reward is lost).
  using RewardPopup = std::function<void(const std::vector<RewardEntry>&)>;
  static void SetRewardPopup(RewardPopup popup);
};

}  // namespace OrvaneTeam
