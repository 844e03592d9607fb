#pragma once
#include "engine/json/EnumNames.h"

namespace OrvaneTeam {

// Which effects get periodic ticks (DPS, Weakened and GuardianBless do).
enum class EffectStatusType { DPS = 0, Stun = 1, Weakened = 2, ForcePostion = 3, Slide = 4, GuardianBless = 5 };
ENGINE_ENUM(EffectStatusType, DPS, Stun, Weakened, ForcePostion, Slide, GuardianBless)

// Picks the icon's background.
enum class EffectStatusCategory { Positive = 0, Negative = 1, Neutral = 2 };
ENGINE_ENUM(EffectStatusCategory, Positive, Negative, Neutral)

}  // namespace OrvaneTeam
