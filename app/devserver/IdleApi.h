#pragma once

#include "devserver/ApiCall.h"
#include "devserver/PlayerState.h"

namespace pallowin::devserver {

// The travel screen: the idle claim and the journey sweep.
class IdleApi {
 public:
  using Json = wire::Json;
  static constexpr long long kStepMinutes = 10;
  static constexpr long long kCapMinutes = 12 * 60;
  static constexpr long long kEnergyPerSweep = 5;

  explicit IdleApi(PlayerState& state) : state_(state) {}

  // Pays whole 10-minute steps since the last claim, at most 12 hours, by the idle configuration the sign-in
  // sent: coins at the configured rate, gems, meat and hammers at the low end of their range.
  Json ClaimIdle(const ApiCall& call);
  Json SweepJourney(const ApiCall& call);

  // Whole steps of `elapsedSeconds`, a started minute counting, capped; 0 for a clock behind the claim.
  static long long Steps(long long elapsedSeconds);

 private:
  PlayerState& state_;
};

}  // namespace pallowin::devserver
