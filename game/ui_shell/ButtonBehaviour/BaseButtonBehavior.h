#pragma once
#include <functional>

#include "ui_shell/ButtonBehaviour/UIAction.h"
#include "ui_shell/ButtonBehaviour/UIAnimation.h"
#include "ui_shell/ButtonBehaviour/UIEnums.h"

namespace OrvaneTeam {

class BaseButton;

// One of a behaviour button's seven reactions: when enabled it plays its animation and triggers its action
// and event. `Ready` is false while a pointer enter or exit behaviour waits out its DisableInterval.
struct BaseButtonBehavior {
  bool Enabled = false;
  bool Ready = true;
  float DisableInterval = 0.4f;
  UIAction OnTrigger;
  UIAnimation Animation{AnimationType::Punch};

  BaseButtonBehavior(UIButtonBehaviorType type, bool enabled) : Enabled(enabled), _behaviorType(type) {}
  UIButtonBehaviorType BehaviorType() const { return _behaviorType; }

  // Puts the animated parts back to the button's start values, stops its punch animations (completing
  // them), plays the animation, and runs `onStartCallback` after the animation's start delay and
  // `onCompleteCallback` at its end (real time; neither when no part is enabled).
  void PlayAnimation(BaseButton& button, std::function<void()> onStartCallback = nullptr,
                     std::function<void()> onCompleteCallback = nullptr);

 private:
  UIButtonBehaviorType _behaviorType;
};

}  // namespace OrvaneTeam
