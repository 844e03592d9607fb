#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/Config/RewardData.h"
#include "foundation/Singletons/SingletonBehavior.h"

namespace OrvaneTeam {

class RaidManager;
class PlayerStorageDataEntity;

// Applies a run's rewards to the squad and to the run's collection and tells the story log what was received.
class RewardManager : public SingletonBehavior<RewardManager> {
 public:
  engine::Ref<RaidManager> raidManager;
  std::string receiveTxt = "You have received: ";
  std::string rewardsTxt;
  std::shared_ptr<PlayerStorageDataEntity> storageData;

  void Awake() override;

  void RewardForEvent(const std::vector<RewardData>& rewards, bool willInformAfterReward,
                      const std::string& customBeginText);
  // The stat, experience and coin kinds only, without any story text.
  void RewardNormalEvent(const std::vector<RewardData>& rewards);
  // The story line of rewards the caller applies itself.
  void RewardInformNoApply(const std::vector<RewardData>& rewards, const std::string& customBeginText);

  void RewardCoin(int coinValue, bool isShowStory, const std::string& storyText, bool hasVfx);
  void RewardExp(int value, bool isShowStory, const std::string& storyText);
  void RewardAtk(int value, bool isShowStory, const std::string& storyText);
  void RewardDef(int value, bool isShowStory, const std::string& storyText);
  void RewardMaxHp(int value, bool isShowStory, const std::string& storyText);

  void ConstructRewardsTxt(const std::string& rewardName) { ConstructRewardsTxtByRef(rewardsTxt, rewardName); }
  static void ConstructRewardsTxtByRef(std::string& text, const std::string& rewardName);
  // The hero a won journey unlocks (level 3: Hamster, level 5: Sloth).
  void RewardCharacterByJourney();

 private:
  // Applies one reward; the text entry it adds, when it adds one. Energy, hammers and meat only when `all`.
  void Apply(const RewardData& reward, bool all, std::string* entry);
  void ShowStory(const std::string& text, std::vector<RewardData> rewards);
};

}  // namespace OrvaneTeam
