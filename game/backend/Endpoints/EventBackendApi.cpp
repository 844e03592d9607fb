/*
 * Fetches the seven-day event and the journey leaderboard and claims event rewards, turning each
 * reply into a success flag and an optional payload that is empty on failure. A refused claim also
 * reaches the player: through the installed handler if there is one, otherwise through a HUD popup
 * whose closing calls the wallet panel opener. Both callbacks are shared by all callers and are
 * dropped when the statics are reset.
 */
#include "backend/Endpoints/EventBackendApi.h"

#include "backend/Api/ApiExt.h"
#include "backend/Records/JourneyRecords.h"
#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {
namespace {
constexpr const char* kJson = "application/json";

// A function-local static is built on first use, so the handler can be set or reset whatever the
// order in which static objects are initialised.
std::function<void(const std::string&)>& ClaimFailureHandler() {
  static std::function<void(const std::string&)> handler;
  return handler;
}
std::function<void()>& WalletPanelOpener() {
  static std::function<void()> opener;
  return opener;
}
const engine::StaticResetHook kResetHook{[] {
  ClaimFailureHandler() = nullptr;
  WalletPanelOpener() = nullptr;
}};

// The message popup with the server's message; closing it opens the wallet panel.
void ShowClaimFailure(const std::string& message) {
  HUDSystem* hud = HUDSystem::Existing();
  if (hud == nullptr) {
    engine::Debug::LogWarning("EventBackendApi: claim failed: " + message);
    return;
  }
  // When no panel comes back, the message is dropped without a log line; the warning above covers
  // just the case without a HUD.
  if (ShowMessagePanel* panel = hud->Show<ShowMessagePanel>(ShowType::KeepCurrent, true)) {
    panel->Show(message, [] {
      // The opener is looked up when the popup closes, not when it opens, so one installed or
      // removed in between counts. With none set, closing does nothing more.
      if (auto& open = WalletPanelOpener()) open();
    });
  }
}

}  // namespace

void EventBackendApi::SetClaimFailureHandler(std::function<void(const std::string&)> handler) {
  ClaimFailureHandler() = std::move(handler);
}

void EventBackendApi::SetWalletPanelOpener(std::function<void()> opener) { WalletPanelOpener() = std::move(opener); }

engine::Task<std::pair<bool, std::optional<EventData>>> EventBackendApi::Get7DayEventData() {
  ApiRequestData request =
      ApiExt::CreateApiRequest(ApiTypes::GetEvent, ApiExt::WriteBody(GetEventDataRequest{kSevenDayEventId}), kJson);
  ApiResponseData<EventData> response = co_await ApiExt::SendRequest<EventData>(request);
  if (!ApiExt::IsSuccess(response)) co_return std::pair{false, std::optional<EventData>()};
  co_return std::pair{true, std::optional<EventData>(std::move(response.data))};
}

engine::Task<std::pair<bool, std::optional<ClaimEventRewardResponse>>> EventBackendApi::ClaimReward(
    std::string event_Id) {
  ApiRequestData request =
      ApiExt::CreateApiRequest(ApiTypes::ClaimEventReward, ApiExt::WriteBody(ClaimEventRewardRequest{std::move(event_Id)}), kJson);
  ApiResponseData<ClaimEventRewardResponse> response = co_await ApiExt::SendRequest<ClaimEventRewardResponse>(request);
  if (!ApiExt::IsSuccess(response)) {
    // The failure is reported before the result is returned, so a caller that gets false should
    // not show the same message again.
    if (auto& handler = ClaimFailureHandler()) {
      handler(response.message);
    } else {
      ShowClaimFailure(response.message);
    }
    co_return std::pair{false, std::optional<ClaimEventRewardResponse>()};
  }
  co_return std::pair{true, std::optional<ClaimEventRewardResponse>(std::move(response.data))};
}

engine::Task<std::pair<bool, std::optional<LeaderBoardInJourneyDataResponse>>>
EventBackendApi::GetLeaderBoardForJourneyData() {
  ApiRequestData request = ApiExt::CreateApiRequest(ApiTypes::GetLeaderBoard, std::nullopt, kJson);
  // This request has no body; the selection travels as text parameters with fixed values, so
  // callers cannot choose another board or season.
  request.parameters.Add("type", "1");
  request.parameters.Add("scope", "0");
  request.parameters.Add("seasonId", "1");
  ApiResponseData<LeaderBoardInJourneyDataResponse> response =
      co_await ApiExt::SendRequest<LeaderBoardInJourneyDataResponse>(request);
  if (!ApiExt::IsSuccess(response)) co_return std::pair{false, std::optional<LeaderBoardInJourneyDataResponse>()};
  co_return std::pair{true, std::optional<LeaderBoardInJourneyDataResponse>(std::move(response.data))};
}

}  // namespace OrvaneTeam
