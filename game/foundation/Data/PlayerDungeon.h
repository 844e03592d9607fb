#pragma once
#include <cstdint>
#include <vector>

#include "engine/json/Json.h"
#include "engine/time/DateTime.h"
#include "foundation/Data/BattleInfo.h"

namespace OrvaneTeam {

// Tickets and progress of one dungeon.
struct PlayerDungeonMode {
  int32_t numberTicket = 0;
  engine::DateTime lastResetTicket;
  int32_t currentDayIndex = 0;

  // The ticket count with the daily refill: a count of 1 or less becomes 2 once per UTC day.
  int32_t NumberTicket();
  void OnSweepPreviousDayReward() { --numberTicket; }
  // One ticket, and the next floor when the won day is the current one.
  void OnDungeonWin();
  void EarnTicket(int32_t amount) { numberTicket += amount; }
};
ENGINE_JSON(PlayerDungeonMode, numberTicket, lastResetTicket, currentDayIndex)

// One mode per DungeonType, at the type's index.
struct PlayerDungeon {
  std::vector<PlayerDungeonMode> modes;

  // Completes the list to one entry per dungeon type, then returns the type's entry.
  PlayerDungeonMode& GetMode(DungeonType type);
};
ENGINE_JSON(PlayerDungeon, modes)

}  // namespace OrvaneTeam
