#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "backend/Api/ApiConfigs.h"
#include "backend/Api/ApiRequestData.h"
#include "backend/Api/ApiResponseData.h"
#include "backend/Api/IApiOnResponse.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/log/Debug.h"
#include "engine/net/WebResponse.h"
#include "engine/time/DateTime.h"
#include "engine/time/Task.h"

namespace OrvaneTeam {

using ApiResponseHandles = std::map<ApiTypes, std::vector<IApiOnResponse*>>;

// The typed backend client: builds requests from the request table, sends them, reads every reply into an
// ApiResponseData<T>, reacts to an expired login and tells the listeners of the request kind.
//
// Failures never throw: the caller gets an envelope with code 0 and a readable `message`.
class BackendApiService : public engine::Behaviour {
 public:
  static constexpr int kSessionExpiredCode = 40012;

  std::string _token;  // the bearer of this client; never logged
  float _lastRequestTime = 0;
  std::shared_ptr<ApiConfigs> _apiConfigs;
  ApiResponseHandles* _responseHandles = nullptr;
  std::deque<ApiRequestData> _requestQueues;
  // When the last POST of each kind was let through (UTC); a kind not listed has never sent one.
  std::map<ApiTypes, engine::DateTime> _lastPostRequestTime;

  // Uses the given table, or the content asset "ApiConfigs" when none is given.
  explicit BackendApiService(std::shared_ptr<ApiConfigs> configs = nullptr);
  ~BackendApiService() override;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void SetUserToken(std::string token) { _token = std::move(token); }
  ApiRequestData CreateApiRequest(ApiTypes apiType, std::optional<std::string> bodyData, std::string contentType);
  std::string GetRequestUri(const ApiRequestData& request) const;
  void EnqueueRequest(ApiRequestData request);

  // True while at least one request is in flight.
  bool isRequesting() const { return _requestsInFlight > 0; }
  int requestsInFlight() const { return _requestsInFlight; }

  template <class T>
  engine::Task<ApiResponseData<T>> SendRequest(ApiRequestData request) {
    return SendRequestOn<T>(engine::Ref<BackendApiService>(this), std::move(request));
  }
  engine::Task<std::string> SendRequestAsync(ApiRequestData request);

  template <class T>
  static bool TryParseResponseData(const std::string& text, ApiResponseData<T>& out);
  template <class T>
  static void CheckShowDisconnect(const ApiResponseData<T>& response);
  static void OnResponseCallback(const ApiRequestData& request, const ApiResponse& response);

  // What an expired login (code 40012) does. By default, when the HUD exists: hide every panel and show the
  // disconnect popup on top. A handler set here replaces that (tests, other front ends).
  static void SetSessionExpiredHandler(std::function<void()> handler);
  static void RaiseSessionExpired();

  // The transfer with its outcome, for SendRequest (also counts requests in flight).
  static engine::Task<engine::WebResponse> SendRequestAsyncWithResult(engine::Ref<BackendApiService> service,
                                                                       ApiRequestData request);
  // Lets a POST through unless one of the same kind was let through less than preventPostRequestTime ago.
  bool AdmitPost(const ApiRequestData& request);
  // Waits while a token refresh is in flight; after one (or with `takeCurrent`) a request that carries a token
  // takes the client's current one. Otherwise a request keeps the token it was built with.
  static engine::Task<void> AwaitTokenRefresh(engine::Ref<BackendApiService> service, ApiRequestData& request,
                                              bool takeCurrent = false);
  // The reply refused the request's token as an expired login, and a newer token is there or on its way.
  static bool RefusedForItsToken(engine::Ref<BackendApiService> service, const ApiRequestData& request,
                                 const engine::WebResponse& reply);
  // The readable reason of a reply that gave no envelope.
  static std::string FailureMessage(const engine::WebResponse& reply);
  // The text a log line may show of a body or reply of this kind (secrets hidden).
  static std::string Loggable(const ApiRequestData& request, const std::string& text);

 private:
  template <class T>
  static engine::Task<ApiResponseData<T>> SendRequestOn(engine::Ref<BackendApiService> service,
                                                        ApiRequestData request);
  friend struct BackendApiServiceInFlight;
  int _requestsInFlight = 0;
};

template <class T>
bool BackendApiService::TryParseResponseData(const std::string& text, ApiResponseData<T>& out) {
  out = ApiResponseData<T>{};
  if (text.empty()) return false;
  std::string error;
  ApiResponseData<T> parsed;
  if (!engine::json::TryParse(text, parsed, error)) return false;
  out = std::move(parsed);
  return true;
}

template <class T>
void BackendApiService::CheckShowDisconnect(const ApiResponseData<T>& response) {
  if (response.code == kSessionExpiredCode) RaiseSessionExpired();
}

template <class T>
engine::Task<ApiResponseData<T>> BackendApiService::SendRequestOn(engine::Ref<BackendApiService> service,
                                                                   ApiRequestData request) {
  ApiResponseData<T> result;
  if (request.Uri.empty()) {
    result.message = fmt::format("No request is configured for {}", engine::EnumToString(request.configData.apiType));
    co_return result;
  }
  BackendApiService* self = service.get();
  if (self == nullptr) {
    result.message = "The backend service is not running";
    co_return result;
  }
  if (!self->AdmitPost(request)) {
    result.message = "The request was not sent: the same request was sent a moment ago";
    co_return result;
  }
  co_await AwaitTokenRefresh(service, request);
  engine::WebResponse reply = co_await SendRequestAsyncWithResult(service, request);
  // Refused for a token that a refresh replaced (or is replacing): the server did nothing, so send it once more.
  if (RefusedForItsToken(service, request, reply)) {
    const std::string refused = request.authenToken;
    co_await AwaitTokenRefresh(service, request, true);
    if (request.authenToken != refused) reply = co_await SendRequestAsyncWithResult(service, request);
  }
  if (TryParseResponseData(reply.text, result)) {
    CheckShowDisconnect(result);
  } else {
    result = ApiResponseData<T>{};
    result.message = FailureMessage(reply);
  }
  engine::Debug::Log(fmt::format("BackendApiService SEND path: {}, responseText: {}", request.configData.apiPath,
                                 Loggable(request, reply.text)));
  OnResponseCallback(request, result);
  co_return result;
}

}  // namespace OrvaneTeam
