/*
 * Carries the bodies and replies of the journey requests: starting and ending a run, sweeping, and
 * the flip-card and slot-machine events. The start reply brings the whole run as a list of days,
 * and the end report repeats the mode and dungeon type and adds whether the run was won. These are
 * plain data with defaults, so a default-built start request asks for a Journey run.
 */
#pragma once
// Request and reply records of the journey's typed requests.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/Records/CurrenciesWrapper.h"
#include "engine/json/Json.h"
#include "foundation/Config/JourneyConfigEntity.h"
#include "foundation/Data/BattleInfo.h"
#include "items/ServerItem.h"

namespace OrvaneTeam {

// The cards of the flip-card event.
enum class FlipCardType : int32_t { Small = 0, Medium = 1, Big = 2, Double = 3 };
// Registers the member names for the enum; a member added to the enum has to be added here as
// well.
ENGINE_ENUM(FlipCardType, Small, Medium, Big, Double)

// The coin symbols of the slot machine.
enum class CoinRollTypes : int32_t { Small = 0, Medium = 1, Big = 2 };
ENGINE_ENUM(CoinRollTypes, Small, Medium, Big)

struct JourneyStartRequest {
  // The start request and the end report both default to Journey with Treasure, so a dungeon run
  // has to set type in both.
  BattleMode type = BattleMode::Journey;
  OrvaneTeam::DungeonType dungeonType = OrvaneTeam::DungeonType::Treasure;
  int32_t tutorialIndex = 0;
};
ENGINE_JSON(JourneyStartRequest, type, dungeonType, tutorialIndex)

// The days of a started run, in play order.
struct JourneyStartResponse {
  std::string journeyId;
  std::string journeyName;
  float monsterStrengthRate = 0;
  std::vector<DayConfigEntity> events;

  // Derived from the list, so it cannot disagree with events: a run with 30 entries has 30 days,
  // and an empty reply has 0.
  int TotalDays() const { return static_cast<int>(events.size()); }
};
ENGINE_JSON(JourneyStartResponse, journeyId, journeyName, monsterStrengthRate, events)

// The body of the end-of-run report.
struct JourneyEndResponse {
  BattleMode type = BattleMode::Journey;
  OrvaneTeam::DungeonType dungeonType = OrvaneTeam::DungeonType::Treasure;
  bool isWinner = false;
};
ENGINE_JSON(JourneyEndResponse, type, dungeonType, isWinner)

struct PostEndJourneyData {
  int32_t journeyLevel = 0;
  // None when the reply brings no balances, which is different from four balances of zero.
  std::optional<CurrenciesWrapper> currencies;
};
ENGINE_JSON(PostEndJourneyData, journeyLevel, currencies)

struct SweepDataRequest {
  int32_t timeSweep = 0;
};
ENGINE_JSON(SweepDataRequest, timeSweep)

struct SweepDataRespone {
  std::vector<ServerItem> data;
};
ENGINE_JSON(SweepDataRespone, data)

struct FlipCardEventRequest {
  std::string eventId;
  FlipCardType flipCardType = FlipCardType::Small;
  bool hasDoubleFlip = false;
};
ENGINE_JSON(FlipCardEventRequest, eventId, flipCardType, hasDoubleFlip)

struct SlotMachineEventRequest {
  std::string eventId;
  std::vector<CoinRollTypes> slots;
};
ENGINE_JSON(SlotMachineEventRequest, eventId, slots)

struct ClaimEventRewardRequest {
  std::string eventId;
};
ENGINE_JSON(ClaimEventRewardRequest, eventId)

}  // namespace OrvaneTeam
