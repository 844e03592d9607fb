#pragma once
#include <optional>
#include <string>
#include <vector>

#include "backend/Api/BackendApiService.h"

namespace OrvaneTeam {

// The typed client's static facade: what the rest of the game calls.
class ApiExt {
 public:
  static const std::vector<int> ResponseNormalCode;  // 200, 20000

  // Makes `apiService` the service every call goes to, and makes its registry the facade's.
  static void Init(BackendApiService* apiService, ApiResponseHandles*& resHandles);
  // Forgets the service when it is the current one (it is being destroyed).
  static void Detach(BackendApiService* apiService);
  static BackendApiService* Service();

  static ApiRequestData CreateApiRequest(ApiTypes apiType, std::optional<std::string> bodyData,
                                         std::string contentType);
  template <class T>
  static engine::Task<ApiResponseData<T>> SendRequest(ApiRequestData request);

  template <class T>
  static bool IsSuccess(const ApiResponseData<T>& response) {
    return IsSuccessCode(response.code);
  }
  static bool IsSuccessCode(int code);

  static void SetUserToken(std::string token);
  static std::string GetRequestUri(const ApiRequestData& request);
  static void AddResponseHandle(IApiOnResponse* apiOnResponse, ApiTypes apiType);
  static void RemoveResponseHandle(IApiOnResponse* apiOnResponse, ApiTypes apiType);
  // Takes the listener out of every kind's list (its destructor does this).
  static void RemoveResponseHandleEverywhere(IApiOnResponse* apiOnResponse);
  static bool IsRequesting();
  static void EnqueueRequest(ApiRequestData request);

  // The envelope's payload into `data`, and whether the envelope is a success.
  template <class T>
  static bool TryParseJsonData(const ApiResponseData<T>& response, T& data) {
    data = response.data;
    return IsSuccess(response);
  }

  static ApiResponseHandles& ResponseHandles();

  // A request record as body text (wire rules: every member, nulls written, enums as numbers); "" (logged)
  // when it cannot be written.
  template <class T>
  static std::string WriteBody(const T& record) {
    std::string text;
    std::string error;
    if (!engine::json::TrySerialize(record, text, error)) engine::Debug::LogError("Request body not written: " + error);
    return text;
  }

 private:
  template <class T>
  static engine::Task<ApiResponseData<T>> NoService();
};

template <class T>
engine::Task<ApiResponseData<T>> ApiExt::NoService() {
  ApiResponseData<T> result;
  result.message = "The backend service is not running";
  co_return result;
}

template <class T>
engine::Task<ApiResponseData<T>> ApiExt::SendRequest(ApiRequestData request) {
  if (BackendApiService* service = Service()) return service->SendRequest<T>(std::move(request));
  return NoService<T>();
}

}  // namespace OrvaneTeam
