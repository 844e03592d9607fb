#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "backend/Records/EventRecords.h"
#include "engine/time/Task.h"

namespace OrvaneTeam {

// Running events and the journey leaderboard.
class EventBackendApi {
 public:
  static constexpr const char* kSevenDayEventId = "event_sevenday";

  static engine::Task<std::pair<bool, std::optional<EventData>>> Get7DayEventData();
  // On failure the claim-failure handler shows the server's message (closing it opens the wallet panel).
  static engine::Task<std::pair<bool, std::optional<ClaimEventRewardResponse>>> ClaimReward(std::string event_Id);
  static engine::Task<std::pair<bool, std::optional<LeaderBoardInJourneyDataResponse>>> GetLeaderBoardForJourneyData();

  // A failed claim shows the message popup with the server's message (when the HUD exists); closing it opens
  // the wallet panel through the opener the home hub installs. A handler set here replaces the popup.
  static void SetClaimFailureHandler(std::function<void(const std::string& message)> handler);
  static void SetWalletPanelOpener(std::function<void()> opener);
};

}  // namespace OrvaneTeam
