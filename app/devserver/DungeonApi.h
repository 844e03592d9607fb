#pragma once

#include "devserver/ApiCall.h"
#include "devserver/PlayerState.h"

#include <chrono>
#include <string>

namespace pallowin::devserver {

// The dungeon towers: a won floor (one ticket, the next floor, the coins) and the sweep of the last won floor.
class DungeonApi {
 public:
  using Json = wire::Json;
  static constexpr int kDailyTickets = 2;

  explicit DungeonApi(PlayerState& state) : state_(state) {}

  // A dungeon run won: one ticket of its type is spent here, once, the tower's next floor opens, and the
  // dungeon's coins are credited and listed.
  Json FinishDungeon(const ApiCall& call);
  // With a won floor and a ticket: spends it, credits the floor's rewards (the tower's base rewards grown by the
  // floors won, as the client previews them) and lists them.
  Json SweepDungeon(const ApiCall& call);

  // A count of 1 or less becomes 2 once per UTC day, as the client tops its count up.
  static void TopUpTickets(Json& mode, std::chrono::system_clock::time_point now);
  // The player's mode of a tower, made (with the other two) when the player has none yet, its tickets topped up.
  Json& Mode(int dungeonType, std::chrono::system_clock::time_point now);

 private:
  Json FloorRewards(int dungeonType, long long floorsWon) const;
  PlayerState& state_;
};

}  // namespace pallowin::devserver
