#pragma once
#include "backend/Api/ApiTypes.h"
#include "engine/time/Task.h"

namespace OrvaneTeam {

// The backend client lets a POST of one kind through only once the interval since the last one of that kind
// (preventPostRequestTime) has passed, counted from its sending, not its answer; a deliberate second opening or
// claim straight after an answer would be refused without reaching the server. The shop's senders await their
// turn here first, behind the loading popup, so every action the player takes is sent.
class ShopPostPacer {
 public:
  // Waits out the rest of the interval since the shop's last POST of `type`, then takes the turn.
  static engine::Task<void> WaitTurn(ApiTypes type);
};

}  // namespace OrvaneTeam
