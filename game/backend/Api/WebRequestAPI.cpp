/*
 * Prepares GET, JSON and form requests and sends them with an optional bearer token and extra
 * headers. The text-returning calls all funnel through SendRequest into SendRequestWithResult, the
 * one place where the timeout and headers are set, and keep only the reply's body.
 */
#include "backend/Api/WebRequestAPI.h"

#include <exception>

namespace OrvaneTeam {

engine::WebRequest WebRequestAPI::MakeGet(const std::string& uri) { return engine::WebRequest::Get(uri); }

engine::WebRequest WebRequestAPI::MakeJsonPost(const std::string& uri, const std::string& bodyData) {
  // The body goes out as given; the caller must already have serialised it to JSON.
  engine::WebRequest request = engine::WebRequest::Post(uri, bodyData);
  request.SetRequestHeader("Content-Type", "application/json");
  return request;
}

engine::WebRequest WebRequestAPI::MakeFormPost(const std::string& uri, const ApiFields& formFields) {
  engine::WebRequest::Fields fields;
  for (const auto& [key, value] : formFields) fields.emplace_back(key, value);
  return engine::WebRequest::PostForm(uri, fields);
}

// Parameters are taken by value because a coroutine keeps them in its own frame; a reference to a
// caller's temporary could dangle once the call suspends.
engine::Task<std::string> WebRequestAPI::SendGetRequest(std::string uri, std::string token, ApiFields headers) {
  co_return co_await SendRequest(MakeGet(uri), std::move(token), std::move(headers));
}

engine::Task<std::string> WebRequestAPI::SendPostRequest(std::string uri, std::string bodyData, std::string token,
                                                         ApiFields headers, std::string /*contentType*/) {
  co_return co_await SendRequest(MakeJsonPost(uri, bodyData), std::move(token), std::move(headers));
}

engine::Task<std::string> WebRequestAPI::SendPostRequest(std::string uri, ApiFields formFields, std::string token,
                                                         ApiFields headers, std::string /*contentType*/) {
  co_return co_await SendRequest(MakeFormPost(uri, formFields), std::move(token), std::move(headers));
}

engine::Task<std::string> WebRequestAPI::SendRequest(engine::WebRequest request, std::string token,
                                                     ApiFields headers) {
  const engine::WebResponse response =
      co_await SendRequestWithResult(std::move(request), std::move(token), std::move(headers));
  // Only the body survives here, so a failed transfer and a reply with an empty body look the same
  // to the caller. SendRequestWithResult keeps them apart.
  co_return response.text;
}

engine::Task<engine::WebResponse> WebRequestAPI::SendRequestWithResult(engine::WebRequest request, std::string token,
                                                                       ApiFields headers) {
  // Carries the exception's text out of the handler; while it is empty, the request was prepared
  // and can be sent.
  std::string failure;
  try {
    request.SetTimeout(kTimeoutSeconds);
    // An empty token means no Authorization header at all, not an empty bearer.
    if (!token.empty()) request.SetRequestHeader("Authorization", "Bearer " + token);
    // Caller headers are set last, after the timeout and the bearer.
    for (const auto& [name, value] : headers) request.SetRequestHeader(name, value);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // A header or timeout that could not be set is reported as a connection failure, so callers
  // handle it like any other failed transfer and nothing is sent.
  if (!failure.empty()) co_return engine::WebResponse::ConnectionFailure("Request not sent: " + failure);
  engine::WebResponse response = co_await request.Send();
  co_return response;
}

}  // namespace OrvaneTeam
