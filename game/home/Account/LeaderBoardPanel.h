#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/Records/EventRecords.h"
#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/time/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RecyclingListView.h"
#include "ui_shell/Panel.h"

namespace engine {
class RectTransform;
}

namespace OrvaneTeam {

class CharIconApply;
class TopItem;
class LeaderBoardFigure;

// The journey leaderboard: the podium, the player's own row and everybody below the top three in a recycling
// list, fetched each time the panel is shown and animated in.
class LeaderBoardPanel : public Panel, public engine::IRecyclingListDataSource {
 public:
  engine::Ref<engine::RecyclingListView> scrollRect;
  engine::Ref<TopItem> top1, top2, top3, mytop, _topItemPref;
  // The avatar table: an avatar id's icon, or the table's first when the id names no hero.
  std::shared_ptr<CharIconApply> charIconApply;
  engine::Ref<LeaderBoardFigure> skeletonGraphic;
  std::vector<engine::Ref<engine::RectTransform>> smallObjects;
  engine::Ref<engine::RectTransform> bigObject, imageYellowBG;
  float slideOffset = 100, slideDuration = 0.2f, fadeDuration = 0.2f, rotateDuration = 4, rotateAngle = 360;
  std::vector<PlayerInLeaderboardData> listTop;

  static constexpr const char* kFigureAnimation = "animation";

  // Only makes itself the list's data source: the panel base's wake step (the background fade) does not run.
  void Awake() override;
  void OnEnable() override;

  int GetItemCount() override;
  void SetCell(engine::GameObject& cell, int index) override;

  engine::Task<void> RequestBoard();
  void ShowBoard(const LeaderBoardInJourneyDataResponse& board);
  void PlayEntryAnimation();
  bool IsRotating() const { return rotation_.IsActive(); }

 private:
  std::optional<engine::Sprite> AvatarOf(const std::string& avatarId) const;
  engine::Tween rotation_;
  std::vector<engine::Vector2> restPositions_;
};

}  // namespace OrvaneTeam
