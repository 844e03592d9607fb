#pragma once
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "backend/Records/JourneyRecords.h"
#include "engine/time/Task.h"
#include "foundation/Data/BattleInfo.h"

namespace OrvaneTeam {

// The typed requests of a journey's life. Failures give false and an empty payload; nothing is shown.
class JourneyBackendApi {
 public:
  static engine::Task<std::pair<bool, std::shared_ptr<JourneyStartResponse>>> AdventureStart(BattleInfo battleInfo);
  // Why the last journey start failed, as the player is told: the server's message for a refusal, or that the
  // server did not answer. Empty after a success.
  static const std::string& LastStartFailure();
  // (success, rewards, the server's message)
  static engine::Task<std::tuple<bool, std::vector<ServerItem>, std::string>> JourneySweep(int total);
  static engine::Task<std::pair<bool, int>> GetFlipCardReward(std::string event_Id, FlipCardType flipCardType,
                                                              bool hasDoubleFlipCard);
  static engine::Task<std::pair<bool, int>> PostSlotMachineReward(std::string event_Id,
                                                                  std::vector<CoinRollTypes> listValue);
  // On success the player's JourneyLevel becomes the server's; saving is the caller's.
  static engine::Task<bool> PostEndJouney(BattleMode mode, OrvaneTeam::DungeonType dungeonType, bool isWin);
  // The same report, answered with the envelope's code: 0 when no envelope arrived (the transfer failed).
  static engine::Task<int> ReportEndJourney(BattleMode mode, OrvaneTeam::DungeonType dungeonType, bool isWin);
  static engine::Task<bool> PostEndNormalEventRewardCoin(std::string eventId);
};

}  // namespace OrvaneTeam
