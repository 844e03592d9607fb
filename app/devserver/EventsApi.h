#pragma once

#include "devserver/ApiCall.h"
#include "devserver/PlayerState.h"

namespace pallowin::devserver {

// The running events (the seven-day reward) and the leaderboard.
class EventsApi {
 public:
  using Json = wire::Json;

  explicit EventsApi(PlayerState& state) : state_(state) {}

  Json GetEvent(const ApiCall& call);
  Json ClaimEventReward(const ApiCall& call);
  Json LeaderBoard(const ApiCall& call);

 private:
  PlayerState& state_;
};

}  // namespace pallowin::devserver
