/*
 * Makes the damage icon opaque on enable and then queues its 0.15 s fade, so a reused number
 * starts visible again.
 */
#include "combat/Animation/TextDamCustomFX.h"

#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"

namespace OrvaneTeam {

void TextDamCustomFX::OnEnable() {
  engine::Image* image = icon.get();
  if (!image) return;
  engine::Color color = image->color();
  color.a = 1.0f;
  image->SetColor(color);
  engine::Tweens::Fade(*image, 0.0f, 0.15f).SetDelay(iconFadeAfterSec);
}

}  // namespace OrvaneTeam
