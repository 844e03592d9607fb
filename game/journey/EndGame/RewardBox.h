#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "foundation/Config/RewardData.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class SkillCard;

// One entry of the event reward popup: an icon and an amount, or a common skill card's icon and name.
class RewardBox : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> iconReward;
  engine::Ref<engine::Text> numberReward;

  void SetupReward(RewardType rewardType, float rewardAmount, const SkillCard* cardCommonBuff);
  void LoadRewardIcon(RewardType rewardType);
  // A fraction within -1..1 reads as a percentage, anything else as a plain number.
  static std::string AmountText(float amount);
};

}  // namespace OrvaneTeam
