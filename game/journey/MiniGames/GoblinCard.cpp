/*
 * Gives a card its kind, turns it on a tap and highlights it. Initialize draws the kind from the
 * panel's running counts and reports it back, so cards have to be dealt one after another. OnClick
 * tells the panel first, then plays the turn as two scale tweens. The flags isFlipped and canFlip
 * decide whether a tap counts, while flipping and highlighted let Highlight and a running turn
 * agree on the scale.
 */
#include "journey/MiniGames/GoblinCard.h"

#include "engine/core/Random.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "journey/MiniGames/FlipCardPanel.h"

namespace OrvaneTeam {

void GoblinCard::Initialize(FlipCardPanel& panel) {
  if (light) light->gameObject().SetActive(false);
  engine::Tween::KillAll(transform());
  transform().SetLocalScale(engine::Vector3::one());
  // Coin kinds are filled in order: with Small at 3 and Medium at 1 the card becomes Medium. The
  // free draw starts once Big has 3 as well.
  if (panel.smallAmount < 3) {
    cardType = FlipCardType::Small;
  } else if (panel.mediumAmount < 3) {
    cardType = FlipCardType::Medium;
  } else if (panel.bigAmount < 3) {
    cardType = FlipCardType::Big;
  } else {
    // With fewer than the four faces no Double can be drawn; an empty list still deals coin cards.
    const int faces = frontSprites.empty() ? 3 : static_cast<int>(frontSprites.size());
    // A second Double is drawn again, so doubleAmount has to be read before CountDealt records
    // this card.
    do {
      cardType = static_cast<FlipCardType>(engine::Random::Range(0, faces));
    } while (cardType == FlipCardType::Double && panel.doubleAmount > 0);
  }
  panel.CountDealt(cardType);
  highlighted = false;
  flipping = false;
  const auto face = static_cast<size_t>(cardType);
  if (frontImage && face < frontSprites.size()) frontImage->SetSprite(frontSprites[face]);
  ShowFront(false);
  isFlipped = false;
  canFlip = true;
}

void GoblinCard::OnPointerClick(engine::PointerEventData&) { OnClick(); }

void GoblinCard::OnClick() {
  if (isFlipped) return;
  isFlipped = true;
  if (canFlip) {
    if (FlipCardPanel* panel = FlipCardPanel::Owning(*this)) panel->CheckMatch(*this);
    engine::Ref<GoblinCard> self(this);
    flipping = true;
    // The width shrinks to 0 while the height is kept, so the images are swapped when the card is
    // edge-on.
    engine::Tweens::Scale(transform(), {0, transform().localScale().y, 1}, flipDuration)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self] {
          if (!self) return;
          self->ShowFront(true);
          // A card highlighted while it turned (the winning card) opens at its highlighted size.
          engine::Tweens::Scale(self->transform(), self->highlighted ? 1.1f : 1.0f, self->flipDuration)
              .SetEase(engine::Ease::OutBack)
              .OnComplete([self] {
                if (self) self->flipping = false;
              });
        });
  }
  canFlip = false;
}

void GoblinCard::ResetCard(bool isTween) {
  isFlipped = false;
  canFlip = true;
  flipping = false;
  highlighted = false;
  if (light) light->gameObject().SetActive(false);
  // A turn still running would fight the new scale and could show the front again.
  engine::Tween::KillAll(transform());
  if (!isTween) {
    transform().SetLocalScale(engine::Vector3::one());
    ShowFront(false);
    return;
  }
  engine::Ref<GoblinCard> self(this);
  engine::Tweens::Scale(transform(), {0, 1, 1}, 0.2f).OnComplete([self] {
    if (!self) return;
    self->ShowFront(false);
    engine::Tweens::Scale(self->transform(), 1.0f, 0.2f);
  });
}

void GoblinCard::Highlight() {
  if (light) {
    light->gameObject().SetActive(true);
    if (!rotateTween.IsActive())
      rotateTween = engine::Tweens::LocalRotate(light->transform(), {0, 0, 360}, 2.0f)
                        .SetRelative()
                        .SetEase(engine::Ease::Linear)
                        .SetLoops(-1, engine::LoopType::Restart)
                        .SetAutoKill(false);
  }
  highlighted = true;
  // A turning card is not scaled here, since two tweens would pull at one scale; the opening tween
  // in OnClick reads highlighted when it starts and then aims for 1.1.
  if (!flipping) engine::Tweens::Scale(transform(), 1.1f, 0.5f).SetEase(engine::Ease::OutBack);
}

void GoblinCard::ShowFront(bool front) {
  if (frontImage) frontImage->gameObject().SetActive(front);
  if (backImage) backImage->gameObject().SetActive(!front);
}

}  // namespace OrvaneTeam
