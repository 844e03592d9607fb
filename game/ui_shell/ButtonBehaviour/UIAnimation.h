#pragma once
#include "ui_shell/ButtonBehaviour/TweenAnims.h"
#include "ui_shell/ButtonBehaviour/UIEnums.h"

namespace OrvaneTeam {

// A UI element's animation: up to four parts (move, rotate, scale, fade) of one type.
struct UIAnimation {
  TweenMoveAnim Move;
  TweenRotateAnim Rotate;
  TweenScaleAnim Scale;
  TweenFadeAnim Fade;
  OrvaneTeam::AnimationType AnimationType = OrvaneTeam::AnimationType::Undefined;

  explicit UIAnimation(OrvaneTeam::AnimationType type) { Reset(type); }
  // Stores the type and starts from four fresh parts.
  void Reset(OrvaneTeam::AnimationType type) {
    AnimationType = type;
    Move = TweenMoveAnim();
    Rotate = TweenRotateAnim();
    Scale = TweenScaleAnim();
    Fade = TweenFadeAnim();
  }

  bool Enabled() const { return Move.Enabled || Rotate.Enabled || Scale.Enabled || Fade.Enabled; }
  // The earliest start among the enabled parts; 0 when none is enabled.
  float StartDelay() const;
  // The latest end among the enabled parts.
  float TotalDuration() const;
};

}  // namespace OrvaneTeam
