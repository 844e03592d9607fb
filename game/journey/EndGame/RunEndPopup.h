#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Task.h"
#include "foundation/Data/BattleInfo.h"
#include "items/ServerItem.h"
#include "ui_shell/Panel.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Text;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class RewardEndGameUI;

// What the victory and defeat popups share: the texts, the entry row and its reveal, the end-of-run report with
// its retries, and the way home. Only one of the two is ever shown for a run.
class RunEndPopup : public Panel {
 public:
  engine::Ref<engine::Button> homeBtn;
  engine::Ref<engine::Text> chapter;
  engine::Ref<engine::Text> conquestedDays;
  engine::Ref<engine::Text> conquestTotal;
  // Says while the report is being retried, and when it was given up.
  engine::Ref<engine::Text> txtReportStatus;
  engine::Ref<engine::Transform> contain;
  std::string RewardPrefab;
  float entryWidth = 160.0f;
  float layoutSpacing = 20.0f;
  std::vector<engine::Ref<RewardEndGameUI>> rewardPool;
  std::vector<engine::Ref<engine::CanvasGroup>> cgList;
  // The banner's animation ("victory" or "defeat").
  engine::Ref<engine::Animator> skeletonGraphic;

  static constexpr const char* kVictoryBanner = "victory";
  static constexpr const char* kDefeatBanner = "defeat";
  static constexpr int kReportAttempts = 3;
  static constexpr int kReportRetryMs = 2000;
  static constexpr int kHomeSceneIndex = 4;

  // Opens the victory (or defeat) popup through the panel manager unless one of the two is already up; the popup
  // opened, or null.
  static RunEndPopup* OpenVictory();
  static RunEndPopup* OpenDefeat();
  static bool AnyShowing();

  // The way home; runs once however often it is tapped.
  virtual void OnHome() = 0;
  void CloseScene(int scene, float time);
  void GenerateRewards(const std::vector<ServerItem>& rewards);
  engine::Task<void> PlayRewardSequence(std::vector<engine::Ref<engine::CanvasGroup>> groups);
  // Fades each group from 0.5 to 1 over `seconds` of real time, one after another; missing ones are skipped.
  static engine::Task<void> FadeInTurn(std::vector<engine::Ref<engine::CanvasGroup>> groups, float seconds);
  // Whether the last reveal has finished (the scripted player waits for it).
  bool RevealDone() const { return _revealDone; }
  // Whether the end-of-run report has been answered or given up.
  bool ReportSettled() const { return _reportSettled; }

 protected:
  // The end-of-run report, tried up to kReportAttempts times while no answer arrives; the status text says so
  // while it waits.
  engine::Task<bool> ReportEnd(BattleMode mode, DungeonType dungeonType, bool isWin);
  // Un-pause, music fade-out, feature unlocks and play count; true on the first call only.
  bool BeginHome();
  void SetStatus(const std::string& text);
  // Plays the banner's animation once, when the popup has a banner.
  void PlayBanner(const char* animation);

  bool _revealDone = false;
  bool _reportSettled = false;
  bool _leaving = false;
};

}  // namespace OrvaneTeam
