#pragma once
#include <map>
#include <optional>
#include <vector>

#include "backend/Records/JourneyRecords.h"
#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"

namespace engine {
class RectTransform;
}

namespace OrvaneTeam {

class CoinRollPiece;

struct RollCoinIconMapping {
  CoinRollTypes coinRollType = CoinRollTypes::Small;
  std::optional<engine::Sprite> coinImage;
};

// One reel: two coin pieces that scroll down in turn, each one that leaves the window coming back on top with
// a newly drawn coin, until the reel's stop timer has fired and a piece lands.
class CoinRollSlot : public engine::Behaviour {
 public:
  engine::Ref<CoinRollPiece> coinRollPiece1;
  engine::Ref<CoinRollPiece> coinRollPiece2;
  std::vector<RollCoinIconMapping> eventIconsList;
  std::map<CoinRollTypes, std::optional<engine::Sprite>> coinImages;
  engine::Ref<engine::RectTransform> machine;
  float distance = 200;
  float rollSpeed = 1200;
  engine::Vector2 firstPos{0, 0};
  engine::Vector2 secondPos{0, 0};

  bool IsLoopRoll() const { return isLoopRoll; }
  bool IsTimeToStop() const { return isTimeToStop; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  engine::Routine StartRoll(float rollDuration);
  void SetLoopRoll(bool loop) { isLoopRoll = loop; }
  void SwapPieces();

 private:
  engine::RectTransform* Rect(const engine::Ref<CoinRollPiece>& piece) const;
  engine::Ref<engine::RectTransform> coinPieceRect1, coinPieceRect2;
  bool isLoopRoll = false;
  bool isTimeToStop = false;
};

}  // namespace OrvaneTeam
