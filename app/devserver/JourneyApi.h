#pragma once

#include "devserver/ApiCall.h"
#include "devserver/PlayerState.h"

#include <cstdint>
#include <string_view>

namespace pallowin::devserver {

// Journeys and dungeon runs: the start, the end, the events of their days and the run's books.
//
// The client counts a run's coins, hammers and meat itself and banks them when the run's end popup closes; the
// server credits the same amounts once, at the end report (or the dungeon finish), from what it knows: the day
// list it issued, the claims the client sent during the run, and the normal and bad days' entries, which both
// sides draw with `DrawIndex`. A won run banks every day; a lost run banks the claimed days and every day before
// the last of them (the report does not say on which day the run was lost).
class JourneyApi {
 public:
  using Json = wire::Json;

  explicit JourneyApi(PlayerState& state) : state_(state) {}

  Json JourneyStart(const ApiCall& call);
  Json EndJourney(const ApiCall& call);
  Json FlipCard(const ApiCall& call);
  Json SlotMachine(const ApiCall& call);
  Json NormalEvent(const ApiCall& call);

  // Credits what the running journey banked on the client (see above); the run stays.
  void BankRun(bool won);

  // The entry a normal or bad day shows: FNV-1a of "<journeyId>/<dayId>" modulo the table's size. The client's
  // NormalEvent draws with the same rule, so both sides come to the same entry.
  static std::size_t DrawIndex(std::string_view journeyId, std::string_view dayId, std::size_t tableSize);
  // The slot machine's pay for the symbols at a journey level, as the client credits it.
  static long long SlotPay(const Json& slots, int journeyLevel);

 private:
  // The days of the journey that `mode` starts, with its name and monster strength.
  Json JourneyDays(int mode, int dungeonType, std::string& name, double& strength);
  // A `ListEvents` day turned into a concrete kind drawn from its `possible_events`.
  void ResolveListDay(Json& day, const std::string& journeyId, std::size_t index) const;
  // The entries of a random-event table of the content (NormalJsonEvent, BadJsonEvent), in their order.
  Json EventTable(const char* name) const;

  PlayerState& state_;
};

}  // namespace pallowin::devserver
