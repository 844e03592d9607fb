/*
 * Covers a journey from its start through sweeps and event rewards to the end report. Each call
 * writes a record as the JSON body, awaits the reply and reduces it to a flag or code plus a
 * payload. Two results outlive a call: the text of the last failed start, kept in a static, and
 * the journey level, written into the player's storage data after a successful end report.
 */
#include "backend/Endpoints/JourneyBackendApi.h"

#include "backend/Api/ApiExt.h"
#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"

namespace OrvaneTeam {
namespace {
constexpr const char* kJson = "application/json";

std::string& StartFailure() {
  static std::string text;
  return text;
}
const engine::StaticResetHook kResetHook{[] { StartFailure().clear(); }};

}  // namespace

engine::Task<std::pair<bool, std::shared_ptr<JourneyStartResponse>>> JourneyBackendApi::AdventureStart(
    BattleInfo battleInfo) {
  // The level goes out one lower than BattleInfo gives it: 3 is sent as 2, and 0 would be sent as
  // -1.
  JourneyStartRequest body{battleInfo.Mode(), battleInfo.DungeonType(), battleInfo.TutorialLevel() - 1};
  ApiRequestData request = ApiExt::CreateApiRequest(ApiTypes::JourneyStart, ApiExt::WriteBody(body), kJson);
  ApiResponseData<JourneyStartResponse> response = co_await ApiExt::SendRequest<JourneyStartResponse>(request);
  // The whole envelope is logged before the success check, so refused starts show up in the log as
  // well.
  std::string envelope;
  std::string error;
  engine::json::TrySerialize(response, envelope, error);
  engine::Debug::Log("Start battle response: " + envelope);
  if (!ApiExt::IsSuccess(response)) {
    // No envelope (code 0): the transfer failed or timed out, and the message says how.
    StartFailure() = response.code != 0 && !response.message.empty() ? response.message
                     : response.message.empty()                      ? "The server did not answer."
                                                                     : "The server did not answer (" + response.message + ").";
    co_return std::pair{false, std::shared_ptr<JourneyStartResponse>()};
  }
  StartFailure().clear();
  co_return std::pair{true, std::make_shared<JourneyStartResponse>(std::move(response.data))};
}

// The reference is to the shared text, which the next finished start overwrites or clears; copy it
// to keep it.
const std::string& JourneyBackendApi::LastStartFailure() { return StartFailure(); }

engine::Task<std::tuple<bool, std::vector<ServerItem>, std::string>> JourneyBackendApi::JourneySweep(int total) {
  ApiRequestData request =
      ApiExt::CreateApiRequest(ApiTypes::SweepJourney, ApiExt::WriteBody(SweepDataRequest{total}), kJson);
  ApiResponseData<std::vector<ServerItem>> response = co_await ApiExt::SendRequest<std::vector<ServerItem>>(request);
  const bool ok = ApiExt::IsSuccess(response);
  // The message is passed on after a success too, so judge the outcome by the flag and not by
  // whether the text is empty.
  co_return std::tuple{ok, ok ? std::move(response.data) : std::vector<ServerItem>{}, response.message};
}

engine::Task<std::pair<bool, int>> JourneyBackendApi::GetFlipCardReward(std::string event_Id,
                                                                        FlipCardType flipCardType,
                                                                        bool hasDoubleFlipCard) {
  FlipCardEventRequest body{std::move(event_Id), flipCardType, hasDoubleFlipCard};
  ApiRequestData request = ApiExt::CreateApiRequest(ApiTypes::FlipCardEvent, ApiExt::WriteBody(body), kJson);
  ApiResponseData<int> response = co_await ApiExt::SendRequest<int>(request);
  const bool ok = ApiExt::IsSuccess(response);
  // A failure gives 0, which a successful reply may also hold; the flag tells them apart.
  co_return std::pair{ok, ok ? response.data : 0};
}

engine::Task<std::pair<bool, int>> JourneyBackendApi::PostSlotMachineReward(std::string event_Id,
                                                                            std::vector<CoinRollTypes> listValue) {
  SlotMachineEventRequest body{std::move(event_Id), std::move(listValue)};
  ApiRequestData request = ApiExt::CreateApiRequest(ApiTypes::SlotMachineEvent, ApiExt::WriteBody(body), kJson);
  ApiResponseData<int> response = co_await ApiExt::SendRequest<int>(request);
  const bool ok = ApiExt::IsSuccess(response);
  co_return std::pair{ok, ok ? response.data : 0};
}

engine::Task<bool> JourneyBackendApi::PostEndJouney(BattleMode mode, OrvaneTeam::DungeonType dungeonType, bool isWin) {
  // Goes through ReportEndJourney, so the stored journey level is updated here in the same way;
  // only the code is reduced to a bool.
  co_return ApiExt::IsSuccessCode(co_await ReportEndJourney(mode, dungeonType, isWin));
}

engine::Task<int> JourneyBackendApi::ReportEndJourney(BattleMode mode, OrvaneTeam::DungeonType dungeonType,
                                                      bool isWin) {
  JourneyEndResponse body;
  body.type = mode;
  body.dungeonType = dungeonType;
  body.isWinner = isWin;
  ApiRequestData request = ApiExt::CreateApiRequest(ApiTypes::EndJourney, ApiExt::WriteBody(body), kJson);
  ApiResponseData<PostEndJourneyData> response = co_await ApiExt::SendRequest<PostEndJourneyData>(request);
  const bool ok = ApiExt::IsSuccess(response);
  // The server's level replaces the stored one without a comparison, so it can also go down. When
  // no storage data is loaded the level is dropped, yet the returned code still reports success.
  if (ok && PlayerData::storageData) PlayerData::storageData->JourneyLevel = response.data.journeyLevel;
  co_return response.code;
}

engine::Task<bool> JourneyBackendApi::PostEndNormalEventRewardCoin(std::string eventId) {
  ApiRequestData request =
      ApiExt::CreateApiRequest(ApiTypes::NormalEvent, ApiExt::WriteBody(ClaimEventRewardRequest{std::move(eventId)}), kJson);
  ApiResponseData<std::string> response = co_await ApiExt::SendRequest<std::string>(request);
  // The reply's text is dropped; the caller learns only whether the claim was accepted.
  co_return ApiExt::IsSuccess(response);
}

}  // namespace OrvaneTeam
