#pragma once
#include <string>

#include "backend/Api/ApiRequestData.h"
#include "engine/net/WebRequest.h"
#include "engine/time/Task.h"

namespace OrvaneTeam {

// The transport under the typed client: one HTTP request, awaited, yielding the reply body as text. A success
// or an HTTP error reply gives its body; a transfer without a body (connection failure, time-out) gives "".
// Never throws.
class WebRequestAPI {
 public:
  static constexpr int kTimeoutSeconds = 30;

  static engine::Task<std::string> SendGetRequest(std::string uri, std::string token, ApiFields headers);
  // The header is always "Content-Type: application/json", whatever `contentType` says.
  static engine::Task<std::string> SendPostRequest(std::string uri, std::string bodyData, std::string token,
                                                   ApiFields headers, std::string contentType);
  // A URL-encoded form of `formFields`, in order.
  static engine::Task<std::string> SendPostRequest(std::string uri, ApiFields formFields, std::string token,
                                                   ApiFields headers, std::string contentType);
  static engine::Task<std::string> SendRequest(engine::WebRequest request, std::string token, ApiFields headers);

  // The same sending step, giving the transport's whole outcome (status, body, error text) for callers that
  // must tell a failed transfer apart from a reply.
  static engine::Task<engine::WebResponse> SendRequestWithResult(engine::WebRequest request, std::string token,
                                                                 ApiFields headers);
  static engine::WebRequest MakeGet(const std::string& uri);
  static engine::WebRequest MakeJsonPost(const std::string& uri, const std::string& bodyData);
  static engine::WebRequest MakeFormPost(const std::string& uri, const ApiFields& formFields);
};

}  // namespace OrvaneTeam
