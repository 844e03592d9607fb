#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "items/ServerItem.h"
#include "journey/RewardSystem/RewardIconDataStory.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

// One entry of the end-of-run popups: an icon and a number.
class RewardEndGameUI : public engine::Behaviour {
 public:
  // The end-of-run kinds' icons; may be absent.
  std::shared_ptr<RewardIconData> rewardIconData;
  engine::Ref<engine::Image> iconReward;
  engine::Ref<engine::Text> numberReward;

  void Awake() override;
  // The amount and the server item's icon; a missing icon keeps the image as it is and warns.
  void SetupReward(const ServerItem& rewardItem);
  // The number and the kind's icon from `rewardIconData`; a missing icon keeps the image as it is and warns.
  void SetupReward(int numReward, RewardEndGameType rewardType);
};

}  // namespace OrvaneTeam
