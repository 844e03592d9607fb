#pragma once

namespace OrvaneTeam {

struct ApiRequestData;
struct ApiResponse;

// A listener for the replies of the request kinds it is registered for. The reply is an ApiResponseData<T>
// of the request's payload type (dynamic_cast to read `data`). A listener leaves every list it is in when it
// is destroyed.
class IApiOnResponse {
 public:
  IApiOnResponse() = default;
  IApiOnResponse(const IApiOnResponse&) = delete;
  IApiOnResponse& operator=(const IApiOnResponse&) = delete;
  virtual ~IApiOnResponse();
  virtual void OnResponse(const ApiRequestData& request, const ApiResponse& response) = 0;
};

}  // namespace OrvaneTeam
