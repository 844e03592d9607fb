/*
 * Builds a row of pieces from the run's day types and moves a three-piece window along it. Start
 * reads the days and sets up the row; after that each IncreaseProgressBar call advances one link,
 * choosing the piece by how full the window's links are. When the first two are used up, the
 * container scrolls and the window references shift with it. Once isGoToFinalEvent is set there is
 * no more scrolling, and the remaining links fill up to the boss-day marker.
 */
#include "journey/Progress/JourneyProgressBar.h"

#include <cmath>

#include "backend/Records/JourneyRecords.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/Data/BattleInfo.h"
#include "foundation/Data/PlayerData.h"
#include "journey/Progress/ProgressPiece.h"

namespace OrvaneTeam {
namespace {
float AnchoredX(const ProgressPiece* piece) {
  if (piece == nullptr) return 0;
  const auto* rect = piece->gameObject().GetComponent<engine::RectTransform>();
  return rect ? rect->anchoredPosition().x : 0;
}
}  // namespace

bool JourneyProgressBar::ShownInThisRun() {
  // A run without battle info counts as one that shows the strip.
  const BattleInfo* info = PlayerData::battleInfo.get();
  return info == nullptr || info->IsJourney() || info->IsTutorial();
}

void JourneyProgressBar::Awake() {
  SingletonBehavior::Awake();
  // If a type is listed twice, the later icon wins.
  for (const EventIconMapping& mapping : eventIconsList) eventIcons[mapping.eventType] = mapping.icon;
}

void JourneyProgressBar::OnEnable() {
  if (!ShownInThisRun()) gameObject().SetActive(false);
}

void JourneyProgressBar::Start() {
  // The strip reads the same day list the run driver plays, once, unless it was handed one already.
  if (_setUp || !ShownInThisRun()) return;
  const BattleInfo* info = PlayerData::battleInfo.get();
  // Without info or day data the strip is still built, with the start piece alone.
  if (info != nullptr)
    if (auto days = info->JourneyData()) ReadEventTypesInJourney(*days);
  ProgressPiecesSetup();
}

void JourneyProgressBar::ReadEventTypesInJourney(const JourneyStartResponse& journeyConfigEntity) {
  // Appends without clearing, and has to run before ProgressPiecesSetup, which makes one slot per
  // entry.
  for (const DayConfigEntity& day : journeyConfigEntity.events) eventTypesInJourney.push_back(day.type);
}

// Index 0 is the start piece and index N is day N. Null means out of range or a slot without a
// piece, so callers test the result.
ProgressPiece* JourneyProgressBar::PieceAt(int index) const {
  if (index < 0 || index >= static_cast<int>(progressPieces.size())) return nullptr;
  engine::GameObject* go = progressPieces[static_cast<std::size_t>(index)].get();
  return go ? go->GetComponent<ProgressPiece>() : nullptr;
}

void JourneyProgressBar::ProgressPiecesSetup() {
  _setUp = true;
  progressPieces.clear();
  progressPieces.emplace_back(startPiece);
  engine::GameObject* prefab =
      engine::Templates::Has(progressPiecePrefab) ? engine::Templates::Get(progressPiecePrefab) : nullptr;
  if (prefab == nullptr && !eventTypesInJourney.empty())
    engine::Debug::LogWarning("The journey strip has no day piece template: it shows no days");
  int day = 0;
  for (EventTypes type : eventTypesInJourney) {
    ++day;
    engine::GameObject* go = prefab ? engine::Instantiate(prefab, progressPieceContainer.get()) : nullptr;
    ProgressPiece* piece = go ? go->GetComponent<ProgressPiece>() : nullptr;
    if (piece == nullptr) {
      // The empty slot keeps the index equal to the day number for the days after it.
      progressPieces.emplace_back(nullptr);
      continue;
    }
    auto icon = eventIcons.find(type);
    // A type without its own icon takes the Normal one, or an empty sprite if that is missing too.
    if (icon == eventIcons.end()) icon = eventIcons.find(EventTypes::Normal);
    piece->Initialize(icon != eventIcons.end() ? icon->second : engine::Sprite{}, std::to_string(day));
    progressPieces.emplace_back(go);
  }
  // The start piece is not a day: 7 days make 8 entries, and the counter shows 7.
  if (bossDayCounter) bossDayCounter->SetText(std::to_string(progressPieces.size() - 1));
  thirdPieceIndex = 2;
  firstPiece = PieceAt(0);
  secondPiece = PieceAt(1);
  thirdPiece = PieceAt(2);
  // The link of the window's last piece stays hidden until RevealWindowEnd fades it in on a
  // scroll.
  if (thirdPiece) thirdPiece->FadeLink(0);
  // A strip that fits the window never scrolls: it starts at its end.
  isGoToFinalEvent = progressPieces.size() <= 3;
  if (isGoToFinalEvent && threeDot) threeDot->SetAlpha(0);
}

void JourneyProgressBar::ProgressingAndHighlight(ProgressPiece* start, ProgressPiece* end) {
  if (start) {
    start->Progressing(nullptr);
    start->ScaleIcon(1.0f);
  }
  if (end)
    end->ScaleIcon(1.3f);
  else if (bossDayImage)  // the last day's link leads to the boss-day marker
    engine::Tweens::Scale(bossDayImage->transform(), 1.3f, 0.5f);
}

void JourneyProgressBar::MoveContainer(engine::RectTransform* container, float distance) {
  if (container == nullptr) return;
  // The target is worked out from the container's current x, so a negative distance scrolls the
  // strip to the left.
  engine::Tweens::AnchorPosX(*container, container->anchoredPosition().x + distance, kScrollSeconds);
}

void JourneyProgressBar::UpdatePieceReferences(int shift) {
  thirdPieceIndex += shift;
  firstPiece = PieceAt(thirdPieceIndex - 2);
  secondPiece = PieceAt(thirdPieceIndex - 1);
  thirdPiece = PieceAt(thirdPieceIndex);
}

// Works on the window as it was before the shift, so it has to run before UpdatePieceReferences.
void JourneyProgressBar::RevealWindowEnd() {
  if (thirdPiece) thirdPiece->FadeLink(1);
  if (firstPiece) firstPiece->ProgressBarToggle(false, true);
}

void JourneyProgressBar::IncreaseProgressBar() {
  ProgressPiece* first = firstPiece.get();
  ProgressPiece* second = secondPiece.get();
  distanceBetweenPieces = (first && second) ? std::fabs(AnchoredX(first) - AnchoredX(second)) : 0.0f;

  // Value() follows the fill tween, so the first link counts as done only when its tween has
  // reached 1; until then a call picks the same piece again.
  if (first && first->Value() < 1) {
    ProgressingAndHighlight(first, second);
    return;
  }
  if (isGoToFinalEvent) {
    if (second && second->Value() < 1) {
      ProgressingAndHighlight(second, thirdPiece.get());
      return;
    }
    if (ProgressPiece* third = thirdPiece.get()) {
      third->Progressing(nullptr);
      third->ScaleIcon(1.0f);
    }
    if (bossDayImage) engine::Tweens::Scale(bossDayImage->transform(), 1.3f, 0.5f);
    return;
  }

  ProgressingAndHighlight(second, thirdPiece.get());
  const int n = static_cast<int>(progressPieces.size());
  auto reachEnd = [this] {
    if (threeDot) engine::Tweens::Fade(*threeDot, 0.0f, 0.75f);
    RevealWindowEnd();
    isGoToFinalEvent = true;
  };
  if (n % 2 == 1) {
    // With 7 entries the window goes from 0-2 to 2-4, and then only one step to 3-5, which leaves
    // the last day to the boss marker. The second piece stays visible here because it becomes the
    // first.
    if (thirdPieceIndex + 2 >= n - 1) {
      MoveContainer(progressPieceContainer.get(), -distanceBetweenPieces);
      reachEnd();
      UpdatePieceReferences(1);
      return;
    }
    MoveContainer(progressPieceContainer.get(), -2 * distanceBetweenPieces);
  } else {
    MoveContainer(progressPieceContainer.get(), -2 * distanceBetweenPieces);
    // With 6 entries one full scroll takes the window from 0-2 to 2-4 and is already the last.
    // Both pieces that leave the window are faded out.
    if (thirdPieceIndex + 2 >= n - 2) {
      reachEnd();
      if (secondPiece) secondPiece->ProgressBarToggle(false, true);
      UpdatePieceReferences(2);
      return;
    }
  }
  RevealWindowEnd();
  if (secondPiece) secondPiece->ProgressBarToggle(false, true);
  UpdatePieceReferences(2);
  if (thirdPiece) thirdPiece->FadeLink(0);
}

}  // namespace OrvaneTeam
