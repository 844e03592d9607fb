#pragma once
#include <string>

namespace engine {

// How a transfer ended. ProtocolError: a reply arrived with an HTTP status of 400 or more.
enum class WebRequestResult { InProgress = 0, Success = 1, ConnectionError = 2, ProtocolError = 3 };

// What a finished request gives back: the HTTP status (0 when no reply arrived), the reply body, how the
// transfer ended and, unless it succeeded, a readable error text.
struct WebResponse {
  long responseCode = 0;
  std::string text;
  WebRequestResult result = WebRequestResult::InProgress;
  std::string error;

  bool succeeded() const { return result == WebRequestResult::Success; }

  static WebResponse Reply(long status, std::string body);
  static WebResponse ConnectionFailure(std::string error);
};

}  // namespace engine
