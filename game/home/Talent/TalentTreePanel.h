#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/Talent/TalentTreeData.h"
#include "ui_shell/Panel.h"

struct RewardMidLevelTalent;

namespace engine {
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class ProgressBarUI;
class ThreeBtnUpTalent;

// The talent tab: the coins, one bar per rank from the highest down, scrolled to the current rank, and the three
// talent buttons.
class TalentTreePanel : public Panel {
 public:
  static constexpr const char* kTemplateKey = "TalentTreePanel";
  static constexpr const char* kBarTemplateKey = "TalentProgressBar";
  static constexpr float kBarHeight = 400;

  engine::Ref<engine::Text> coinTxt;
  std::string progressPrefab = kBarTemplateKey;
  engine::Ref<engine::RectTransform> progressContainer;
  engine::Ref<engine::ScrollRect> scrollRect;
  float offsetY = 0;
  std::vector<TalentTreeData> talentTreeDataList;
  engine::Ref<ThreeBtnUpTalent> threeBtnUpTalent;

  std::vector<engine::Ref<ProgressBarUI>> progressBars;
  int rankIndex = 0;
  float fillrankCurrent = 0;

  void Start() override;
  void OnEnable() override;

  // Fills, full bars and ticks from the player state; `rewards` (may be none) are the midpoint rewards to show.
  void UpdateProgress(const std::vector<RewardMidLevelTalent>* rewards);
  void ScrollToCurrentProgress();
  void UpdateCurrencyTxt();
  void PlayLevelUpAnimation();

  // clamp(y / h + 1 + offsetY / h, 0, 1) with h = content height - viewport height; 1 with nothing to scroll.
  static float ScrollPosition(float barY, float contentHeight, float viewportHeight, float offsetY);

 private:
  bool _built = false;
};

}  // namespace OrvaneTeam
