#pragma once
#include "engine/core/Behaviour.h"
#include "items/ServerItem.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

// One entry of the end-of-run popups: an icon and a number.
class RewardEndGameUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> iconReward;
  engine::Ref<engine::Text> numberReward;

  // The amount and the server item's icon; a missing icon keeps the image as it is and warns.
  void SetupReward(const ServerItem& rewardItem);
};

}  // namespace OrvaneTeam
