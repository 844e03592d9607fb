#pragma once

#include "devserver/ApiCall.h"
#include "devserver/PlayerState.h"

namespace pallowin::devserver {

// The analytics collector: it counts the events it is sent.
class CollectorApi {
 public:
  using Json = wire::Json;

  explicit CollectorApi(PlayerState& state) : state_(state) {}

  Json PostAnalytics(const ApiCall& call);

 private:
  PlayerState& state_;
};

}  // namespace pallowin::devserver
