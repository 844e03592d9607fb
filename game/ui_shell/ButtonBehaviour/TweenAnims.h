/*
 * Plain value types with the settings for one part of an animation each: a start value, an end
 * value, an ease and the timing. UIAnimation groups one of each kind and works out the overall
 * timing from their TotalDuration, and UIAnimator turns the enabled ones into tweens. They hold no
 * running state, so changing one does not affect a tween that has already started.
 */
#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace OrvaneTeam {

// The four parts of a UI animation. Times in seconds; each part waits StartDelay, then runs Duration.

struct TweenMoveAnim {
  // A part that is not enabled is skipped by UIAnimator and left out of the overall timing.
  bool Enabled = false;
  engine::Vector3 From{};
  engine::Vector3 To{};
  engine::Ease Ease = engine::Ease::Linear;
  float StartDelay = 0;
  float Duration = 1;

  TweenMoveAnim() = default;
  TweenMoveAnim(bool enabled, engine::Vector3 from, engine::Vector3 to, engine::Ease ease, float startDelay,
                float duration)
      : Enabled(enabled), From(from), To(to), Ease(ease), StartDelay(startDelay), Duration(duration) {}
  // Measured from the start of the wait: a delay of 0.5 and a duration of 1 give 1.5.
  float TotalDuration() const { return StartDelay + Duration; }
  // Clears the two positions as well, back to zero.
  void Reset() { *this = TweenMoveAnim(); }
};

struct TweenRotateAnim {
  bool Enabled = false;
  engine::Vector3 StartRotation{};   // Euler degrees
  engine::Vector3 TargetRotation{};  // Euler degrees
  engine::Ease Ease = engine::Ease::Linear;
  float StartDelay = 0;
  float Duration = 1;

  TweenRotateAnim() = default;
  TweenRotateAnim(bool enabled, engine::Vector3 startRotation, engine::Vector3 targetRotation, engine::Ease ease,
                  float startDelay, float duration)
      : Enabled(enabled), StartRotation(startRotation), TargetRotation(targetRotation), Ease(ease),
        StartDelay(startDelay), Duration(duration) {}
  float TotalDuration() const { return StartDelay + Duration; }
  // The two rotations stay as they are.
  void Reset() {
    // UIAnimation::Reset assigns a fresh part instead of calling this, and so clears the rotations
    // too.
    Enabled = false;
    Ease = engine::Ease::Linear;
    StartDelay = 0;
    Duration = 1;
  }
};

// Both scales default to one, so a part that is merely enabled sets the target to scale one and
// holds it there.
struct TweenScaleAnim {
  bool Enabled = false;
  engine::Vector3 StartScale = engine::Vector3::one();
  engine::Vector3 ScaleTarget = engine::Vector3::one();
  engine::Ease Ease = engine::Ease::Linear;
  float StartDelay = 0;
  float Duration = 1;

  TweenScaleAnim() = default;
  TweenScaleAnim(bool enabled, engine::Vector3 startScale, engine::Vector3 scaleTarget, engine::Ease ease,
                 float startDelay, float duration)
      : Enabled(enabled), StartScale(startScale), ScaleTarget(scaleTarget), Ease(ease), StartDelay(startDelay),
        Duration(duration) {}
  float TotalDuration() const { return StartDelay + Duration; }
  // Puts both scales back to one along with the timing.
  void Reset() { *this = TweenScaleAnim(); }
};

// The defaults describe a fade in, from 0 to 1. UIAnimator clamps both values to 0..1 when it
// plays the part.
struct TweenFadeAnim {
  bool Enabled = false;
  float FadeStart = 0;
  float FadeTarget = 1;
  engine::Ease Ease = engine::Ease::Linear;
  float StartDelay = 0;
  float Duration = 1;

  TweenFadeAnim() = default;
  // Takes the target only; FadeStart stays 0.
  TweenFadeAnim(bool enabled, float scaleTarget, engine::Ease ease, float startDelay, float duration)
      : Enabled(enabled), FadeTarget(scaleTarget), Ease(ease), StartDelay(startDelay), Duration(duration) {}
  float TotalDuration() const { return StartDelay + Duration; }
  // FadeStart stays as it is.
  void Reset() {
    Enabled = false;
    FadeTarget = 1;
    Ease = engine::Ease::Linear;
    StartDelay = 0;
    Duration = 1;
  }
};

}  // namespace OrvaneTeam
