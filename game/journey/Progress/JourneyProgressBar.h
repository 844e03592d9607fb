#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "foundation/Config/JourneyConfigEntity.h"
#include "foundation/Singletons/SingletonBehavior.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace OrvaneTeam {

struct JourneyStartResponse;
class ProgressPiece;

struct EventIconMapping {
  EventTypes eventType = EventTypes::Normal;
  engine::Sprite icon;
};

// The strip of day pieces on the battle HUD of journey and tutorial runs: each Next fills one link and
// highlights the next day; the strip scrolls so that a window of three pieces is in use.
class JourneyProgressBar : public SingletonBehavior<JourneyProgressBar> {
 public:
  std::string progressPiecePrefab;
  engine::Ref<engine::RectTransform> progressPieceContainer;
  std::vector<EventIconMapping> eventIconsList;
  std::map<EventTypes, engine::Sprite> eventIcons;
  float pieceDistance = 64;
  engine::Ref<engine::Image> bossDayImage;
  engine::Ref<engine::Text> bossDayCounter;
  engine::Ref<engine::Text> threeDot;
  engine::Ref<engine::GameObject> startPiece;
  std::vector<engine::Ref<engine::GameObject>> progressPieces;
  std::vector<EventTypes> eventTypesInJourney;
  engine::Ref<ProgressPiece> firstPiece, secondPiece, thirdPiece;
  int thirdPieceIndex = 2;
  float distanceBetweenPieces = 0;
  bool isGoToFinalEvent = false;

  static constexpr float kScrollSeconds = 1.2f;

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  void ReadEventTypesInJourney(const JourneyStartResponse& journeyConfigEntity);
  void ProgressPiecesSetup();
  void IncreaseProgressBar();
  void ProgressingAndHighlight(ProgressPiece* start, ProgressPiece* end);
  void MoveContainer(engine::RectTransform* container, float distance);
  void UpdatePieceReferences(int shift);

  // The strip belongs to journey and tutorial runs.
  static bool ShownInThisRun();

 private:
  ProgressPiece* PieceAt(int index) const;
  void RevealWindowEnd();
  bool _setUp = false;
};

}  // namespace OrvaneTeam
