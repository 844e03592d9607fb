/*
 * Sends a new display name or avatar id as a JSON body and reduces the reply to a bool, dropping
 * its text and message.
 */
#include "backend/Endpoints/UserBackendApi.h"

#include "backend/Api/ApiExt.h"

namespace OrvaneTeam {

// The name is moved into the request body, so a caller that stores it after a success must keep
// its own copy.
engine::Task<bool> UserBackendApi::UserUpdateDisplayName(std::string displayName) {
  ApiRequestData request = ApiExt::CreateApiRequest(
      ApiTypes::UserUpdateDisplayName, ApiExt::WriteBody(UserUpdateNameRequest{std::move(displayName)}),
      "application/json");
  ApiResponseData<std::string> response = co_await ApiExt::SendRequest<std::string>(request);
  co_return ApiExt::IsSuccess(response);
}

engine::Task<bool> UserBackendApi::UserUpdateAvatar(std::string avatarId) {
  ApiRequestData request =
      ApiExt::CreateApiRequest(ApiTypes::UserUpdateAvatar,
                               ApiExt::WriteBody(UserUpdateAvatarRequest{std::move(avatarId)}), "application/json");
  ApiResponseData<std::string> response = co_await ApiExt::SendRequest<std::string>(request);
  co_return ApiExt::IsSuccess(response);
}

}  // namespace OrvaneTeam
