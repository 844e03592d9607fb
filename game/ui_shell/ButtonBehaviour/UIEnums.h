/*
 * Defines the kinds of UI animation, the properties they drive and the button events. Each
 * ENGINE_ENUM list repeats the enumerators above it, so the two must be changed together.
 */
#pragma once
#include <cstdint>

#include "engine/json/EnumNames.h"

namespace OrvaneTeam {

enum class AnimationType : int32_t { Undefined = 0, Show = 1, Hide = 2, Loop = 3, Punch = 4 };
ENGINE_ENUM(AnimationType, Undefined, Show, Hide, Loop, Punch)

enum class AnimationAction : int32_t { Move = 0, Rotate = 1, Scale = 2, Fade = 3 };
ENGINE_ENUM(AnimationAction, Move, Rotate, Scale, Fade)

enum class UIButtonBehaviorType : int32_t {
  OnClick = 0,
  OnDoubleClick = 1,
  OnLongClick = 2,
  OnPointerEnter = 3,
  OnPointerExit = 4,
  OnPointerDown = 5,
  OnPointerUp = 6,
};
ENGINE_ENUM(UIButtonBehaviorType, OnClick, OnDoubleClick, OnLongClick, OnPointerEnter, OnPointerExit,
            OnPointerDown, OnPointerUp)

}  // namespace OrvaneTeam
