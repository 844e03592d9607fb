#pragma once

#include "devserver/ApiCall.h"
#include "devserver/PlayerState.h"

namespace pallowin::devserver {

// The talent tree: one purchase per call, priced by the client's formula, a rank's midpoint reward at half the
// rank and a rank report once the rank's purchases are done. The ranks are the game content's rank table.
class TalentApi {
 public:
  using Json = wire::Json;

  explicit TalentApi(PlayerState& state) : state_(state) {}

  Json BuyTalent(const ApiCall& call);

  // Round((58r² + 15r + 400) / 10) × 10, halves to even; 0 below rank 1.
  static long long PriceAtRank(long long rank);
  // The bonus of one level at a rank: HP 4r + 8, ATK r + 3, DEF r; 0 below rank 1.
  static long long BonusAtRank(long long rank, int stat);

 private:
  // The content's ranks by rank number (purchases per rank and the midpoint reward); empty when unreadable.
  const Json& Ranks();

  PlayerState& state_;
  Json ranks_;
  bool ranksRead_ = false;
};

}  // namespace pallowin::devserver
