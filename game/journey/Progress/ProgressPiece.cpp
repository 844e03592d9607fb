/*
 * Drives the visuals of one piece through tweens: the link's fill, the fades and the icon's size.
 * The fill doubles as state, since Value() reads it back from the slider and the strip uses that
 * to pick the next link.
 */
#include "journey/Progress/ProgressPiece.h"

#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace OrvaneTeam {

float ProgressPiece::Value() const { return progressBar ? progressBar->value() : 0.0f; }

// Looks up only what is still unset. FadeLink calls it too, so a piece that never went through
// Initialize, such as the strip's start piece, still finds its bar image.
void ProgressPiece::FindParts() {
  if (progressBar && !progressBarImage) progressBarImage = progressBar->gameObject().GetComponent<engine::Image>();
  if (icon && !iconRect) iconRect = icon->gameObject().GetComponent<engine::RectTransform>();
}

void ProgressPiece::Initialize(const engine::Sprite& iconSprite, const std::string& dayText) {
  if (icon) icon->SetSprite(iconSprite);
  if (dayCounter) dayCounter->SetText(dayText);
  if (progressBar) progressBar->SetValue(0);
  FindParts();
}

void ProgressPiece::Progressing(std::function<void()> onDoneProgressing) {
  if (!progressBar) {
    // Without a bar the callback runs at once, so the caller's next step still happens.
    if (onDoneProgressing) onDoneProgressing();
    return;
  }
  // The tween holds its own reference to the slider and checks it at each step, so it does not
  // depend on this piece still existing.
  engine::Ref<engine::Slider> bar = progressBar;
  engine::Tweens::Float(bar->value(), 1.0f, tweenProgressDuration,
                        [bar](float v) {
                          if (bar) bar->SetValue(v);
                        })
      .SetTarget(*bar)
      .OnComplete([done = std::move(onDoneProgressing)] {
        if (done) done();
      });
}

void ProgressPiece::FadeLink(float to) {
  FindParts();
  if (progressBarImage) engine::Tweens::Fade(*progressBarImage, to, tweenFadeDuration);
  if (fillerBar) engine::Tweens::Fade(*fillerBar, to, tweenFadeDuration);
}

void ProgressPiece::ProgressBarToggle(bool enable, bool isToggleWithIcon) {
  const float to = enable ? 1.0f : 0.0f;
  FadeLink(to);
  if (!isToggleWithIcon) return;
  if (icon) engine::Tweens::Fade(*icon, to, tweenFadeDuration);
  if (dayCounter) engine::Tweens::Fade(*dayCounter, to, tweenFadeDuration);
}

void ProgressPiece::ScaleIcon(float to) {
  if (icon) engine::Tweens::Scale(icon->transform(), to, 0.5f);
}

void ProgressPiece::HighlightCurrentVFX() { ScaleIcon(1.3f); }
void ProgressPiece::StopHighlightCurrentVFX() { ScaleIcon(1.0f); }

}  // namespace OrvaneTeam
