#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "foundation/Talent/TalentTreeData.h"

namespace engine {
class Button;
class HorizontalLayoutGroup;
class RectTransform;
}  // namespace engine

namespace OrvaneTeam {

// A strip listing one rank's rewards from the rank table.
class RewardTalentTree : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> claimBtn;
  engine::Ref<engine::RectTransform> rewardContainer;
  // A reward item: an image as its first child, a text as its second.
  engine::Ref<engine::GameObject> rewardPrefab;
  engine::Ref<engine::HorizontalLayoutGroup> horizontalLayoutGroup;
  std::vector<engine::Ref<engine::GameObject>> rewardPool;

  void SetupDataReward(const TalentTreeData& entry);

  void Awake() override;
};

}  // namespace OrvaneTeam
