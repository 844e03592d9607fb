/*
 * Asks for the wallet's data or for a wallet connection; both requests go out without a body, and
 * nothing from the replies is stored here.
 */
#include "backend/Endpoints/WalletBackendApi.h"

#include "backend/Api/ApiExt.h"

namespace OrvaneTeam {

engine::Task<std::pair<bool, std::optional<UserWalletInfo>>> WalletBackendApi::GetWalletInfo() {
  ApiRequestData request = ApiExt::CreateApiRequest(ApiTypes::GetWalletInfo, std::nullopt, "application/json");
  ApiResponseData<UserWalletInfo> response = co_await ApiExt::SendRequest<UserWalletInfo>(request);
  if (!ApiExt::IsSuccess(response)) co_return std::pair{false, std::optional<UserWalletInfo>()};
  co_return std::pair{true, std::optional<UserWalletInfo>(std::move(response.data))};
}

engine::Task<std::pair<bool, std::optional<std::string>>> WalletBackendApi::ConnectWallet() {
  ApiRequestData request = ApiExt::CreateApiRequest(ApiTypes::ConnectWallet, std::nullopt, "application/json");
  ApiResponseData<std::string> response = co_await ApiExt::SendRequest<std::string>(request);
  if (!ApiExt::IsSuccess(response)) co_return std::pair{false, std::optional<std::string>()};
  // On success the optional is set even if the server's text is empty, so having a value does not
  // mean having text.
  co_return std::pair{true, std::optional<std::string>(std::move(response.data))};
}

}  // namespace OrvaneTeam
