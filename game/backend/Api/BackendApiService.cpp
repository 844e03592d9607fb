/*
 * Builds requests from the request table, sends them through WebRequestAPI with the client's
 * bearer token and hands the outcome to the listeners of the request kind. A typed send passes the
 * POST throttle, waits out any token refresh, transfers, and repeats the transfer once if the
 * reply refused a token that has since been replaced. The transfer steps are static coroutines
 * that hold a Ref to the service and look it up again after a wait, because the service may be
 * destroyed while they are suspended. Listeners are kept by ApiExt, which Awake connects and
 * OnDestroy or the destructor disconnects.
 */
#include "backend/Api/BackendApiService.h"

#include "backend/Auth/GoogleTokenManager.h"
#include "engine/time/Routine.h"

#include "backend/Api/ApiExt.h"
#include "backend/Api/WebRequestAPI.h"
#include "engine/core/StaticRegistry.h"
#include "engine/net/Url.h"
#include "engine/time/Time.h"
#include "ui_shell/DisconectPanel.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

// The handler is a function-local static, built on first use, so setting or clearing it does not
// depend on the order in which other statics are initialised.
std::function<void()>& SessionExpiredHandler() {
  static std::function<void()> handler;
  return handler;
}

// Drops the handler on a static reset, so that nothing it captured is called afterwards.
const engine::StaticResetHook kResetHook{[] { SessionExpiredHandler() = nullptr; }};

}  // namespace

// Decrements the in-flight count however the transfer ends (also when its task is destroyed).
struct BackendApiServiceInFlight {
  // Looked up again on destruction: the service may be gone before its transfer ends, and then
  // there is no counter left to lower.
  engine::Ref<BackendApiService> service;
  ~BackendApiServiceInFlight() {
    if (BackendApiService* s = service.get()) --s->_requestsInFlight;
  }
};

BackendApiService::BackendApiService(std::shared_ptr<ApiConfigs> configs) : _apiConfigs(std::move(configs)) {}

// Detaches here as well as in OnDestroy, which covers a service destroyed without that callback.
// Detach can therefore run twice for one service.
BackendApiService::~BackendApiService() { ApiExt::Detach(this); }

void BackendApiService::Awake() {
  // A table given to the constructor wins; the content asset only fills the gap.
  if (!_apiConfigs) _apiConfigs = ApiConfigs::LoadFromContent();
  ApiExt::Init(this, _responseHandles);
}

void BackendApiService::OnDestroy() { ApiExt::Detach(this); }

void BackendApiService::Update() {
  if (_requestQueues.empty()) return;
  if (_lastRequestTime > 0) {
    _lastRequestTime -= engine::Time::deltaTime();
  } else {
    _lastRequestTime = _apiConfigs ? _apiConfigs->preventPostRequestTime : 0.5f;
  }
}

ApiRequestData BackendApiService::CreateApiRequest(ApiTypes apiType, std::optional<std::string> bodyData,
                                                   std::string contentType) {
  const ApiConfigData* entry = _apiConfigs ? _apiConfigs->Find(apiType) : nullptr;
  // An unknown kind yields a request with an empty Uri. SendRequestOn turns that into a message
  // naming the kind, which is why apiType is still filled in.
  if (entry == nullptr) {
    ApiRequestData empty;
    empty.configData.apiType = apiType;
    return empty;
  }
  ApiRequestData request;
  request.configData = *entry;
  request.Uri = _apiConfigs->ApiRoot() + entry->apiPath;
  // The token is copied when the request is built, so a later SetUserToken does not reach it.
  // AwaitTokenRefresh is the step that can swap in the newer one.
  request.authenToken = _token;
  request.requestBodyData = std::move(bodyData);
  request.contentType = std::move(contentType);
  request.isValid = true;
  engine::Debug::Log(fmt::format("BackendApiService CREATE uri: {}, body: {}", request.Uri,
                                 Loggable(request, request.requestBodyData.value_or(""))));
  return request;
}

std::string BackendApiService::GetRequestUri(const ApiRequestData& request) const {
  // Only a GET carries its parameters in the address. For a POST they travel as form fields, so
  // the Uri is returned unchanged.
  if (request.configData.apiMethod != ApiMethods::GET || request.parameters.empty()) return request.Uri;
  std::string uri = request.Uri;
  // A path that already has a query is extended: "/a?x=1" with y=2 becomes "/a?x=1&y=2", while
  // "/a" becomes "/a?y=2".
  uri += uri.find('?') == std::string::npos ? '?' : '&';
  bool first = true;
  for (const auto& [key, value] : request.parameters) {
    if (!first) uri += '&';
    first = false;
    // Both key and value are encoded, otherwise an '&' or '=' inside a value would split the pair.
    uri += engine::Url::FormEncode(key);
    uri += '=';
    uri += engine::Url::FormEncode(value);
  }
  return uri;
}

void BackendApiService::EnqueueRequest(ApiRequestData request) {
  if (_requestQueues.empty()) _lastRequestTime = 0;
  _requestQueues.push_back(std::move(request));
}

// The throttle is keyed by request kind alone, so two POSTs of one kind with different bodies
// still count as the same request.
bool BackendApiService::AdmitPost(const ApiRequestData& request) {
  if (request.configData.apiMethod != ApiMethods::POST) return true;
  const engine::DateTime now = engine::DateTime::UtcNow();
  const float interval = _apiConfigs ? _apiConfigs->preventPostRequestTime : 0.5f;
  const auto it = _lastPostRequestTime.find(request.configData.apiType);
  // With an interval of 0.5 s and a POST admitted at 10.0, one at 10.3 is refused and one at 10.6
  // passes. A refused attempt does not move the stored time, so repeated tries cannot extend the
  // block.
  if (it != _lastPostRequestTime.end() && (now - it->second).TotalSeconds() < static_cast<double>(interval)) {
    return false;
  }
  // Recorded before the transfer starts, so a POST that later fails also holds back the next one.
  // The single resend in SendRequestOn does not come through here and is not blocked by it.
  _lastPostRequestTime[request.configData.apiType] = now;
  return true;
}

engine::Task<engine::WebResponse> BackendApiService::SendRequestAsyncWithResult(engine::Ref<BackendApiService> service,
                                                                                ApiRequestData request) {
  // This raw pointer is used only before the first co_await; after that the service may no longer
  // exist.
  BackendApiService* self = service.get();
  if (self == nullptr) co_return engine::WebResponse::ConnectionFailure("The backend service is not running");
  // The increment sits directly before the guard that undoes it, so each counted transfer is
  // matched by one decrement.
  ++self->_requestsInFlight;
  BackendApiServiceInFlight guard{service};
  engine::Task<engine::WebResponse> send;
  // A GET puts its parameters in the address. For other methods a non-empty body is sent as JSON
  // and takes precedence over the parameters, which are sent as a form only when there is no body.
  if (request.configData.apiMethod == ApiMethods::GET) {
    send = WebRequestAPI::SendRequestWithResult(WebRequestAPI::MakeGet(self->GetRequestUri(request)),
                                                request.authenToken, request.headers);
  } else if (request.requestBodyData && !request.requestBodyData->empty()) {
    send = WebRequestAPI::SendRequestWithResult(WebRequestAPI::MakeJsonPost(request.Uri, *request.requestBodyData),
                                                request.authenToken, request.headers);
  } else {
    send = WebRequestAPI::SendRequestWithResult(WebRequestAPI::MakeFormPost(request.Uri, request.parameters),
                                                request.authenToken, request.headers);
  }
  engine::WebResponse reply = co_await send;
  co_return reply;
}

// The request is taken by reference and changed after a suspension, so the caller must keep it
// alive until this finishes. SendRequestOn holds it in its own coroutine frame.
engine::Task<void> BackendApiService::AwaitTokenRefresh(engine::Ref<BackendApiService> service,
                                                        ApiRequestData& request, bool takeCurrent) {
  if (Tessmor::GoogleTokenManager::RefreshInFlight()) {
    co_await engine::WaitWhile{[] { return Tessmor::GoogleTokenManager::RefreshInFlight(); }};
    takeCurrent = true;
  }
  // The service is looked up after the wait because it may have been destroyed meanwhile. A
  // request built without a token stays without one.
  if (BackendApiService* self = service.get(); self != nullptr && takeCurrent && !request.authenToken.empty())
    request.authenToken = self->_token;
}

bool BackendApiService::RefusedForItsToken(engine::Ref<BackendApiService> service, const ApiRequestData& request,
                                           const engine::WebResponse& reply) {
  BackendApiService* self = service.get();
  if (self == nullptr || request.authenToken.empty() || !reply.succeeded() ||
      !Tessmor::GoogleTokenManager::IsSessionExpiredReply(reply.text))
    return false;
  // The order matters. If the request carried A and the client now holds B, a resend is worthwhile
  // at once; RefreshAfterRefusal is reached only when the refused token is still current and no
  // refresh is running.
  return request.authenToken != self->_token || Tessmor::GoogleTokenManager::RefreshInFlight() ||
         Tessmor::GoogleTokenManager::RefreshAfterRefusal();
}

// Returns the raw body only: the POST throttle, the wait for a token refresh, the resend and the
// listeners all belong to the typed SendRequest.
engine::Task<std::string> BackendApiService::SendRequestAsync(ApiRequestData request) {
  const engine::WebResponse reply =
      co_await SendRequestAsyncWithResult(engine::Ref<BackendApiService>(this), std::move(request));
  co_return reply.text;
}

void BackendApiService::OnResponseCallback(const ApiRequestData& request, const ApiResponse& response) {
  auto& handles = ApiExt::ResponseHandles();
  const auto it = handles.find(request.configData.apiType);
  if (it == handles.end()) return;
  auto& list = it->second;
  // Walks from the back so that a listener may remove itself. With A, B, C, if C leaves during its
  // call, the next index still finds B. Listeners appended during the walk are not called for this
  // reply.
  for (size_t i = list.size(); i-- > 0;) {
    if (i >= list.size()) continue;  // a listener removed entries
    IApiOnResponse* listener = list[i];
    if (listener == nullptr) {
      // Erasing here shifts only entries that were already visited, so no pending listener is
      // skipped.
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    listener->OnResponse(request, response);
  }
}

void BackendApiService::SetSessionExpiredHandler(std::function<void()> handler) {
  SessionExpiredHandler() = std::move(handler);
}

void BackendApiService::RaiseSessionExpired() {
  if (auto& handler = SessionExpiredHandler()) {
    handler();
    return;
  }
  if (HUDSystem* hud = HUDSystem::Existing()) {
    // Hiding comes first; in the other order the popup would be hidden along with the other
    // panels.
    hud->HideAll();
    hud->Show<DisconectPanel>(ShowType::KeepCurrent, true);
  }
}

// Used only once the body failed to parse as an envelope, so an HTTP error whose body is a valid
// envelope keeps the server's own code and message. The default case also covers a completed
// transfer with an unreadable body.
std::string BackendApiService::FailureMessage(const engine::WebResponse& reply) {
  switch (reply.result) {
    case engine::WebRequestResult::ConnectionError: return "The server could not be reached: " + reply.error;
    case engine::WebRequestResult::ProtocolError: return "The server answered with an error: " + reply.error;
    default: return "The server's reply could not be read";
  }
}

std::string BackendApiService::Loggable(const ApiRequestData& request, const std::string& text) {
  // Sign-in kinds carry credentials or tokens in both directions.
  switch (request.configData.apiType) {
    case ApiTypes::TelegramLogin:
    // Empty text stays empty, so the log still tells a missing body from a hidden one. A new kind
    // that carries credentials must be listed here, since the default prints the text in full.
    case ApiTypes::EncryptToken: return text.empty() ? text : "<hidden>";
    default: return text;
  }
}

}  // namespace OrvaneTeam
