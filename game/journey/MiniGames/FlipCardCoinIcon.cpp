/*
 * Lights or dims a progress pip and remembers which, so the panel can find the next unlit one.
 */
#include "journey/MiniGames/FlipCardCoinIcon.h"

#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"

namespace OrvaneTeam {

void FlipCardCoinIcon::Activate() {
  hasBeenActivated = true;
  if (coinIcon) coinIcon->SetColor(activateColor);
  engine::Tweens::PunchScale(transform(), {0.3f, 0.3f, 0.3f}, 0.3f, 5, 0.5f);
}

void FlipCardCoinIcon::Deactivate() {
  hasBeenActivated = false;
  // A punch still running would overwrite the scale reset below.
  engine::Tween::KillAll(transform());
  transform().SetLocalScale(engine::Vector3::one());
  if (coinIcon) coinIcon->SetColor(deactivateColor);
}

}  // namespace OrvaneTeam
