#pragma once
#include <cstdint>

#include "engine/json/EnumNames.h"

// An actor's phase of the fight.
enum class BattleState : int32_t { Null = 0, Attack = 1, WaitingNextWave = 2, EndBattle = 3, WaitingNextEvent = 4 };
ENGINE_ENUM(BattleState, Null, Attack, WaitingNextWave, EndBattle, WaitingNextEvent)
