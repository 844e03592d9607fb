/*
 * Fetches the journey leaderboard on each showing and animates the panel in. OnEnable empties the
 * list, starts the request and plays the entry animation without waiting for the answer. ShowBoard
 * later fills the podium and the player's row, puts the remaining entries in listTop and reloads
 * the list, which pulls its rows through GetItemCount and SetCell.
 */
#include "home/Account/LeaderBoardPanel.h"

#include <algorithm>

#include "backend/Endpoints/EventBackendApi.h"
#include "combat/Art/CharIconApply.h"
#include "engine/content/ContentStore.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "home/Account/LeaderBoardFigure.h"
#include "home/Account/TopItem.h"

namespace OrvaneTeam {
namespace {
// Fading needs a CanvasGroup; one is added on first use and found again on later showings.
engine::CanvasGroup& GroupOf(engine::RectTransform& rect) {
  auto* group = rect.gameObject().GetComponent<engine::CanvasGroup>();
  return group != nullptr ? *group : *rect.gameObject().AddComponent<engine::CanvasGroup>();
}
}  // namespace

void LeaderBoardPanel::Awake() {
  if (scrollRect) scrollRect->SetDataSource(this);
}

void LeaderBoardPanel::OnEnable() {
  if (skeletonGraphic) skeletonGraphic->SetAnimation(0, kFigureAnimation, false);
  // Rows from the last showing must not stay visible while the new board is on its way.
  listTop.clear();
  if (scrollRect) scrollRect->ReloadData();
  Forget(RequestBoard());
  PlayEntryAnimation();
}

int LeaderBoardPanel::GetItemCount() { return static_cast<int>(listTop.size()); }

void LeaderBoardPanel::SetCell(engine::GameObject& cell, int index) {
  auto* row = cell.GetComponent<TopItem>();
  // Guards against a cell without a row component and an index outside the current listTop.
  if (row == nullptr || index < 0 || index >= GetItemCount()) return;
  const PlayerInLeaderboardData& entry = listTop[static_cast<std::size_t>(index)];
  row->SetData(entry, 0, AvatarOf(entry.avatarId));
}

std::optional<engine::Sprite> LeaderBoardPanel::AvatarOf(const std::string& avatarId) const {
  if (!charIconApply) return std::nullopt;
  return engine::ContentStore::ReadSprite(charIconApply->getUserAvatar(avatarId));
}

engine::Task<void> LeaderBoardPanel::RequestBoard() {
  auto [ok, board] = co_await EventBackendApi::GetLeaderBoardForJourneyData();
  // A failed request leaves the list empty and the podium as it was.
  if (ok && board) ShowBoard(*board);
}

void LeaderBoardPanel::ShowBoard(const LeaderBoardInJourneyDataResponse& board) {
  TopItem* podium[] = {top1.get(), top2.get(), top3.get()};
  // With fewer than three entries, the podium places left over are not touched.
  for (std::size_t i = 0; i < 3 && i < board.leaderBoard.size(); ++i) {
    const auto& entry = board.leaderBoard[i];
    if (podium[i] != nullptr) podium[i]->SetData(entry, 0, AvatarOf(entry.avatarId));
  }
  if (mytop) mytop->SetData(board.player, 0, AvatarOf(board.player.avatarId));
  // The min keeps the start within the board: five entries leave the fourth and fifth for the
  // list, while two entries start at the end and leave it empty.
  listTop.assign(board.leaderBoard.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, board.leaderBoard.size())),
                 board.leaderBoard.end());
  if (scrollRect) scrollRect->ReloadData();
}

void LeaderBoardPanel::PlayEntryAnimation() {
  // Where each part rests is taken once, so a showing that interrupts the last one's slide does not drift.
  if (restPositions_.size() != smallObjects.size()) {
    restPositions_.clear();
    // A missing part still gets a placeholder, so that indices match smallObjects.
    for (auto& rect : smallObjects) restPositions_.push_back(rect ? rect->anchoredPosition() : engine::Vector2{});
  }
  engine::Sequence sequence = engine::Sequence::Create();
  for (std::size_t i = 0; i < smallObjects.size(); ++i) {
    engine::RectTransform* rect = smallObjects[i].get();
    if (rect == nullptr) continue;
    engine::CanvasGroup& group = GroupOf(*rect);
    const engine::Vector2 rest = restPositions_[i];
    // Starts below the resting place: a rest of y 50 with the default offset of 100 begins at -50.
    // Every part is moved and hidden now, before its own turn in the sequence comes.
    rect->SetAnchoredPosition({rest.x, rest.y - slideOffset});
    group.SetAlpha(0);
    // Slides are appended and so run one after another, each with its fade joined to it. Three
    // parts at the default 0.2 seconds take 0.6 seconds.
    sequence.Append(engine::Tweens::AnchorPos(*rect, rest, slideDuration).SetEase(engine::Ease::OutCubic));
    sequence.Join(engine::Tweens::Fade(group, 1, fadeDuration));
  }
  if (bigObject) {
    engine::CanvasGroup& group = GroupOf(*bigObject);
    group.SetAlpha(0);
    // Appended last, so the big object appears once the small parts have settled.
    sequence.Append(engine::Tweens::Fade(group, 1, fadeDuration));
  }
  if (imageYellowBG) {
    // Kept out of the sequence, so the background fades in at once rather than after the other
    // parts.
    engine::Tweens::Fade(GroupOf(*imageYellowBG), 1, fadeDuration);
    // One endless rotation for the panel's life; showing again does not stack another on it.
    if (!rotation_.IsActive())
      rotation_ = engine::Tweens::LocalRotate(imageYellowBG->transform(), {0, 0, rotateAngle}, rotateDuration)
                      .SetRelative(true)
                      .SetEase(engine::Ease::Linear)
                      .SetLoops(-1, engine::LoopType::Incremental);
  }
}

}  // namespace OrvaneTeam
