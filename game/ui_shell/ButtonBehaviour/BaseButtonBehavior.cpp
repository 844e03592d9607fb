/*
 * Plays one behaviour's animation on its button: earlier punch tweens are stopped first, then the
 * enabled parts start side by side, and a separate routine times the two callbacks.
 */
#include "ui_shell/ButtonBehaviour/BaseButtonBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "ui_shell/ButtonBehaviour/BaseButton.h"
#include "ui_shell/ButtonBehaviour/UIAnimator.h"

namespace OrvaneTeam {
namespace {

// The total includes the delay, hence the subtraction: a delay of 0.2 and a total of 1.2 call
// onStart at 0.2 s and onComplete 1.0 s later. The callbacks are taken by value because the
// routine outlives the call that started it.
engine::Routine AnimationCallbacks(float startDelay, float totalDuration, std::function<void()> onStart,
                                   std::function<void()> onComplete) {
  co_await engine::WaitForSecondsRealtime{startDelay};
  if (onStart) onStart();
  co_await engine::WaitForSecondsRealtime{totalDuration - startDelay};
  if (onComplete) onComplete();
}

}  // namespace

void BaseButtonBehavior::PlayAnimation(BaseButton& button, std::function<void()> onStartCallback,
                                       std::function<void()> onCompleteCallback) {
  if (Animation.Move.Enabled) button.ResetPosition();
  if (Animation.Rotate.Enabled) button.ResetRotation();
  if (Animation.Scale.Enabled) button.ResetScale();
  engine::RectTransform* target = button.RectTransform();
  UIAnimator::StopAnimations(target, AnimationType::Punch, true);
  // Each call returns by itself when its part is not enabled.
  UIAnimator::Move(target, Animation);
  UIAnimator::Rotate(target, Animation);
  UIAnimator::Scale(target, Animation);
  UIAnimator::Fade(target, Animation);
  if (Animation.Enabled() && button.gameObject().activeInHierarchy()) {
    button.StartRoutine(AnimationCallbacks(Animation.StartDelay(), Animation.TotalDuration(),
                                           std::move(onStartCallback), std::move(onCompleteCallback)));
  }
}

}  // namespace OrvaneTeam
