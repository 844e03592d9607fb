#pragma once
#include <optional>
#include <vector>

#include "backend/Records/JourneyRecords.h"
#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace OrvaneTeam {

class FlipCardPanel;

// One face-down card of the flip-card game. A tap turns it once; a locked card stays face down.
class GoblinCard : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  FlipCardType cardType = FlipCardType::Small;
  engine::Ref<engine::Image> light;
  engine::Ref<engine::Image> frontImage;
  engine::Ref<engine::Image> backImage;
  // The faces, indexed by FlipCardType; its length is the number of kinds a free card can be dealt.
  std::vector<std::optional<engine::Sprite>> frontSprites;
  float flipDuration = 0.15f;

  bool IsFlipped() const { return isFlipped; }
  bool CanFlip() const { return canFlip; }

  // Deals this card a kind from what the panel has dealt so far and lays it face down.
  void Initialize(FlipCardPanel& panel);
  void OnClick();
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void LockCard() { canFlip = false; }
  void UnLockCard() { canFlip = true; }
  void ResetCard(bool isTween);
  // Shows the glow and grows the card; the glow turns without end from the first highlight on.
  void Highlight();

 private:
  void ShowFront(bool front);
  bool isFlipped = false;
  bool canFlip = true;
  bool flipping = false;
  bool highlighted = false;
  engine::Tween rotateTween;
};

}  // namespace OrvaneTeam
