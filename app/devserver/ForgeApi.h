#pragma once

#include <random>

#include "devserver/ApiCall.h"
#include "devserver/PlayerState.h"

namespace pallowin::devserver {

// The stone forge: re-rolls an owned item's stat lines for one stone, with a seeded random.
class ForgeApi {
 public:
  using Json = wire::Json;
  static constexpr unsigned kSeed = 20261228;
  // Stat types a sub line may roll (ItemStatTypes 0 to 12).
  static constexpr int kStatTypes = 13;

  explicit ForgeApi(PlayerState& state) : state_(state) {}

  // Body {userEquipmentId, stoneId}. Spends one stone of that id, re-rolls the item's lines (the main stat
  // keeps its type, its value moves by -20 % to +30 %; each sub line draws a type and a value of 1 to 20) and
  // answers the item. Refused, changing nothing, without such an item or stone.
  Json RollStatLine(const ApiCall& call);

 private:
  double RollValue(double low, double high);

  PlayerState& state_;
  std::mt19937 random_{kSeed};
};

}  // namespace pallowin::devserver
