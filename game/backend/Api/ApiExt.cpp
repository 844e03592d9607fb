/*
 * Passes static calls on to the one registered service and owns the registry of reply listeners.
 * Without a service, calls degrade quietly: a request comes back empty, a URI is the request's
 * own, and setting a token or enqueuing does nothing. The registry lives here and not in the
 * service, so listeners can register before Init and remain when the service is replaced.
 */
#include "backend/Api/ApiExt.h"

#include <algorithm>

#include "engine/core/StaticRegistry.h"

namespace OrvaneTeam {
namespace {

struct ApiExtState {
  engine::Ref<BackendApiService> service;
  ApiResponseHandles responseHandles;
  ApiResponseHandles apiHandles;  // kept for parity with the registry; not read
};

ApiExtState& State() {
  static ApiExtState state;
  return state;
}

// Assigns over the existing state, so the registry is emptied but keeps its address, and the
// pointer handed out by Init stays valid.
const engine::StaticResetHook kResetHook{[] { State() = ApiExtState{}; }};

}  // namespace

const std::vector<int> ApiExt::ResponseNormalCode{200, 20000};

// A listener that is destroyed while still registered removes itself here, so no list keeps a
// dangling pointer to it.
IApiOnResponse::~IApiOnResponse() { ApiExt::RemoveResponseHandleEverywhere(this); }

void ApiExt::Init(BackendApiService* apiService, ApiResponseHandles*& resHandles) {
  State().service = engine::Ref<BackendApiService>(apiService);
  resHandles = &State().responseHandles;
}

void ApiExt::Detach(BackendApiService* apiService) {
  auto& state = State();
  // Compared first because services can overlap: if B was set by Init before A is destroyed, A's
  // Detach must not disconnect B.
  if (state.service.get() == apiService) state.service = nullptr;
}

BackendApiService* ApiExt::Service() { return State().service.get(); }

ApiRequestData ApiExt::CreateApiRequest(ApiTypes apiType, std::optional<std::string> bodyData,
                                        std::string contentType) {
  if (BackendApiService* service = Service()) {
    return service->CreateApiRequest(apiType, std::move(bodyData), std::move(contentType));
  }
  // Keeps the kind that was asked for, while isValid stays false from its default.
  ApiRequestData empty;
  empty.configData.apiType = apiType;
  return empty;
}

bool ApiExt::IsSuccessCode(int code) {
  return std::find(ResponseNormalCode.begin(), ResponseNormalCode.end(), code) != ResponseNormalCode.end();
}

void ApiExt::SetUserToken(std::string token) {
  if (BackendApiService* service = Service()) service->SetUserToken(std::move(token));
}

std::string ApiExt::GetRequestUri(const ApiRequestData& request) {
  if (BackendApiService* service = Service()) return service->GetRequestUri(request);
  return request.Uri;
}

void ApiExt::AddResponseHandle(IApiOnResponse* apiOnResponse, ApiTypes apiType) {
  // Null marks a removed entry in these lists, so it cannot be registered as a listener.
  if (apiOnResponse == nullptr) return;
  auto& list = State().responseHandles[apiType];
  // A second registration for the same kind is ignored, so the listener is listed once and one
  // removal is enough.
  if (std::find(list.begin(), list.end(), apiOnResponse) == list.end()) list.push_back(apiOnResponse);
}

void ApiExt::RemoveResponseHandle(IApiOnResponse* apiOnResponse, ApiTypes apiType) {
  auto& handles = State().responseHandles;
  // Looked up with find, since operator[] would create an empty list for a kind that has no
  // listeners.
  const auto it = handles.find(apiType);
  if (it == handles.end()) return;
  // Cleared, not erased: the list may be being walked by a reply; the walk drops the empty entry.
  std::replace(it->second.begin(), it->second.end(), apiOnResponse, static_cast<IApiOnResponse*>(nullptr));
}

void ApiExt::RemoveResponseHandleEverywhere(IApiOnResponse* apiOnResponse) {
  for (auto& [type, list] : State().responseHandles) {
    // Cleared in place, as in RemoveResponseHandle, because a listener may be destroyed while a
    // reply is walking the list.
    std::replace(list.begin(), list.end(), apiOnResponse, static_cast<IApiOnResponse*>(nullptr));
  }
}

bool ApiExt::IsRequesting() {
  const BackendApiService* service = Service();
  return service != nullptr && service->isRequesting();
}

void ApiExt::EnqueueRequest(ApiRequestData request) {
  if (BackendApiService* service = Service()) service->EnqueueRequest(std::move(request));
}

ApiResponseHandles& ApiExt::ResponseHandles() { return State().responseHandles; }

}  // namespace OrvaneTeam
