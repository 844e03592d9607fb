#pragma once
#include <string>
#include <vector>

#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "foundation/Talent/TalentTreeData.h"
#include "items/Rewards/RewardInfo.h"

struct RewardMidLevelTalent;

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

// One rank's bar of the talent tree: name and icon, the points at the rank's end and midpoint, the midpoint
// reward, the fill and the ticks. It draws what the talent tree screen tells it.
class ProgressBarUI : public engine::Behaviour {
 public:
  static constexpr int kApprenticeMaxPoints = 30;
  static constexpr float kTickDelay = 0.5f;

  engine::Ref<engine::Text> PointFinishRank, PointMidRank;
  engine::Ref<engine::GameObject> tickMidRank, pointApprentice;
  engine::Ref<engine::Image> iconReward;
  engine::Ref<engine::Text> txtReward;
  engine::Ref<engine::GameObject> tickReward;
  engine::Ref<engine::Image> iconGift;
  engine::Sprite spriteGiftlocked;
  engine::Ref<engine::GameObject> titleRank;
  engine::Ref<engine::Image> UpIcon;
  engine::Ref<engine::Animator> upIconAnimator;
  engine::Ref<engine::GameObject> tickUp;
  engine::Ref<engine::Image> bgUp;
  engine::Ref<engine::Text> nameRank;
  engine::Ref<engine::Image> fillProgress;
  // Index 0 for the final rank, 1 for the others.
  std::vector<engine::Sprite> bgUps;

  // `preData` is the rank below (none for the first rank).
  void SetupData(const TalentTreeData& data, const TalentTreeData* preData);
  void SetupFullBar();
  void SetTickReward();
  // Shows the server's midpoint rewards in the reward popup, then ticks them. The popup only shows them: the
  // purchase's answer has already put them in the wallet.
  void ShowClaimReward(const std::vector<RewardMidLevelTalent>& rewards);
  void PlayAnimaTick();
  void OnBecomeVisible(int side);
  void OnBecomeInvisible(int side);

  // The midpoint's points: the previous rank's end plus half the rank (integer division).
  static int MidPoint(const TalentTreeData& data, const TalentTreeData* preData);
  // "Max+N" for a maximum-energy reward, else "xN".
  static std::string RewardText(const TalentTreeData::Reward& reward);
  // The popup's lines: gold, maximum energy and energy; a gem entry adds none, another kind is logged.
  static std::vector<RewardInfo> RewardLines(const std::vector<RewardMidLevelTalent>& rewards);

 private:
  engine::Routine TickAfterDelay();
};

}  // namespace OrvaneTeam
