#pragma once
#include <any>
#include <functional>
#include <vector>

#include "engine/time/Routine.h"
#include "items/Rewards/RewardInfo.h"
#include "items/Rewards/SpriteInt.h"
#include "ui_shell/Panel.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class ScrollRect;
}  // namespace engine

namespace OrvaneTeam {

struct ServerItem;
class ShopRewardInfoUI;

// The game-wide reward popup: one tile per reward, revealed one after another, then a confirm button that may
// run the opening's callback. The ShowAndEarnRewards entry points also credit the rewards to the local player
// state, mirroring what the server has already granted; the popup itself saves and sends nothing.
class ShopRewardPanel : public Panel {
 public:
  static constexpr const char* kTemplateKey = "ShopRewardPanel";
  static constexpr const char* kFigureAnimation = "animation";
  static constexpr float kRevealDelay = 0.5f;
  static constexpr float kTileStartAlpha = 0.5f;
  static constexpr float kTileFadeSeconds = 0.25f;

  // Hidden inside the tile container; every tile is a copy of it under the same parent.
  engine::Ref<ShopRewardInfoUI> _rewardInfoUISample;
  engine::Ref<engine::Animator> _skeletonGraphic;
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<engine::Button> confirmBtn;
  // Run after confirm; belongs to the opening that set it.
  std::function<void()> onCallbackAction;
  // The fade handles of the current tiles, in tile order.
  std::vector<engine::Ref<engine::CanvasGroup>> cgList;

  // Opens the popup through the scene's panel manager (KeepCurrent, in front); none without a template.
  static ShopRewardPanel* Open();

  void Awake() override;
  void OnEnable() override;
  void Show(const std::any& data, bool duplicated) override;
  using Panel::Show;

  void ShowRewards(const std::vector<SpriteInt>& rewards);
  void ShowRewards(const std::vector<RewardInfo>& rewardInfos);
  void ShowRewards(const std::vector<ServerItem>& rewardInfos);
  void ShowAndEarnRewards(const std::vector<RewardInfo>& rewardInfos);
  // Currency entries of 0 or less get no tile.
  void ShowAndEarnRewards(const std::vector<ServerItem>& serverItems, std::function<void()> callBack);
  void ConfirmBtnPressed();

  // The local credit of each entry point, usable without a popup on screen. A name that is no member of its
  // enumeration credits nothing (logged); energy raises the energy manager's change event.
  static void EarnRewards(const std::vector<RewardInfo>& rewardInfos);
  static void EarnRewards(const std::vector<ServerItem>& serverItems);

 private:
  // Steps 1 to 4 of every opening: clears the old tiles and builds one per shown entry.
  void ClearTiles();
  void AddTile(const auto& entry);
  void StartReveal();
  engine::Routine Reveal();

  engine::RoutineHandle _reveal{};
  bool _revealRunning = false;
};

}  // namespace OrvaneTeam
