#pragma once
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Task.h"
#include "foundation/Config/RewardData.h"
#include "ui_shell/Panel.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class RewardBox;
class SkillCard;

// The reward reveal of one journey event (fortune wheel, flip card, slot machine): its boxes fade in one by
// one, then Back runs the event's close handler and hides the popup.
class RewardPanel : public Panel {
 public:
  static constexpr const char* kTemplateKey = "RewardPanel";
  static constexpr const char* kBoxTemplateKey = "RewardBox";
  using Reward = std::tuple<RewardType, float, std::shared_ptr<const SkillCard>>;

  std::function<void()> onClose;
  engine::Ref<engine::Button> backBtn;
  engine::Ref<engine::Transform> contain;
  std::string RewardPrefab = kBoxTemplateKey;
  std::vector<engine::Ref<RewardBox>> rewardPool;
  std::vector<engine::Ref<engine::CanvasGroup>> cgList;
  engine::Ref<engine::Animator> skeletonGraphic;
  static constexpr const char* kBannerAnimation = "animation";

  static constexpr float kRevealWait = 0.5f;
  static constexpr float kFadeSeconds = 0.25f;

  // Opens the popup on top through the panel manager; null without one or without the template.
  static RewardPanel* Open();

  void OnEnable() override;
  void Start() override;
  void GenerateRewards(const std::vector<Reward>& rewards);
  void OnBack();
  void DestroyAllChildren();
  engine::Task<void> PlayRewardSequence(std::vector<engine::Ref<engine::CanvasGroup>> groups);
  bool RevealDone() const { return _revealDone; }

 private:
  bool _revealDone = false;
};

}  // namespace OrvaneTeam
