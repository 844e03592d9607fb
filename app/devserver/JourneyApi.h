#pragma once

#include "devserver/ApiCall.h"
#include "devserver/PlayerState.h"

namespace pallowin::devserver {

// Journeys and dungeon runs: the start, the end, the events of their days and the sweep.
class JourneyApi {
 public:
  using Json = wire::Json;

  explicit JourneyApi(PlayerState& state) : state_(state) {}

  Json JourneyStart(const ApiCall& call);
  Json EndJourney(const ApiCall& call);
  Json FlipCard(const ApiCall& call);
  Json SlotMachine(const ApiCall& call);
  Json NormalEvent(const ApiCall& call);

 private:
  // The days of the journey that `mode` starts, with its name and monster strength.
  Json JourneyDays(int mode, int dungeonType, std::string& name, double& strength);

  PlayerState& state_;
};

}  // namespace pallowin::devserver
