/*
 * Runs the game's GET and POST calls as routines. Get and Post return at once and copy the current
 * bearer into the routine, which hands a request builder to SendWithToken. That loop waits out a
 * token refresh, builds and sends, and repeats at most once when the reply refused the bearer. The
 * routine then passes the body to one of the two actions, chosen by whether the transfer succeeded
 * and not by the code inside the body.
 */
#include "backend/DB/DBHandler.h"

#include "backend/Auth/GoogleTokenManager.h"
#include "engine/core/StaticRegistry.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"

using Tessmor::GoogleTokenManager;

std::string DBHandler::API_ADDRESS = DBHandler::kDefaultApiAddress;

namespace {

const engine::StaticResetHook kResetHook{[] { DBHandler::API_ADDRESS = DBHandler::kDefaultApiAddress; }};

// The search resumes after the inserted text, so a value that itself contains `what` is not
// expanded again. `what` must not be empty, or the loop would never end.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

// Replies of the sign-in paths carry tokens: their bodies stay out of the log.
bool IsAuthPath(const std::string& url) {
  return url.find("api/pallowin/auth/") != std::string::npos;
}

// Sign-in and refresh requests carry no bearer and never wait for a refresh (the refresh would wait for itself).
bool UsesBearer(const std::string& url) { return !IsAuthPath(url); }

// Waits in a routine for a sent request's response.
struct PendingSend {
  engine::Task<engine::WebResponse> task;
};

}  // namespace

std::string DBHandler::ConfigAPI(std::string_view apiToConfig, std::string_view config, std::string_view configData) {
  std::string path(apiToConfig);
  // With API_UPGRADE_LEVEL and config "3" the path ends in "slotNumber=3"; it has no "{1}", so
  // configData is ignored.
  ReplaceAll(path, "{0}", engine::Url::Escape(config));
  ReplaceAll(path, "{1}", engine::Url::Escape(configData));
  return API_ADDRESS + path;
}

bool DBHandler::SendsTokenTo(const std::string& url) { return engine::Url::SameOrigin(url, API_ADDRESS); }

void DBHandler::Get(const std::string& api, TextAction callback, TextAction callbackError,
                    const std::string& /*authorization_token*/, int time_out) {
  engine::Debug::Log("request server get: " + api);
  StartRoutine(GetRoutine(api, time_out, authorizationToken, std::move(callback), std::move(callbackError)));
}

void DBHandler::Post(const std::string& api, const std::string& data, TextAction callback, TextAction callbackError,
                     const std::string& /*authorization_token*/) {
  engine::Debug::Log("request server post: " + api);
  StartRoutine(PostRoutine(api, data, authorizationToken, std::move(callback), std::move(callbackError)));
}

// `token` and `response` refer to locals of the awaiting routine, which stays suspended until this
// one ends, so both outlive every wait here.
engine::Routine DBHandler::SendWithToken(std::string url, std::string& token,
                                         std::function<engine::WebRequest()> build, engine::WebResponse& response) {
  for (int attempt = 0;; ++attempt) {
    co_await WaitForToken(url, token);
    // The wait comes before the build because it may change `token`, and the header must carry the
    // new value.
    engine::WebRequest request = build();
    if (!token.empty() && SendsTokenTo(url)) request.SetRequestHeader("Authorization", "Bearer " + token);
    PendingSend pending{request.Send()};
    pending.task.Start();
    engine::WaitUntil wait{[&pending] { return pending.task.IsCompleted(); }};
    co_await wait;
    response = pending.task.Result();
    // A refused token means the server did nothing with the request, so sending it again once is safe.
    if (attempt > 0 || !RefusedForItsToken(url, token, response)) break;
    // Sent with "A" and refreshed to "B", the token differs and the loop sends again. If the
    // refresh brought nothing, it is still "A", and the refusal in `response` becomes the result.
    const std::string refused = token;
    co_await WaitForToken(url, token, true);
    if (token == refused) break;  // no new token came: the refusal stands
  }
}

engine::Routine DBHandler::GetRoutine(std::string url, int timeout, std::string token, TextAction callback,
                                      TextAction callbackError) {
  engine::WebResponse response;
  co_await SendWithToken(url, token, [&url, timeout] {
    engine::WebRequest request = engine::WebRequest::Get(url);
    request.SetTimeout(timeout);
    return request;
  }, response);
  // A reply whose envelope holds an error code, such as an expired session, still goes to
  // `callback`; `callbackError` is for failed transfers.
  if (response.succeeded()) {
    if (callback) callback(response.text);
  } else {
    engine::Debug::LogError("[GET FAILED] URL: " + url + ", Error: " + response.error + ", Code: " + response.text);
    if (callbackError) callbackError(response.text);
  }
}

engine::Routine DBHandler::PostRoutine(std::string url, std::string data, std::string token, TextAction callback,
                                       TextAction callbackError) {
  engine::WebResponse response;
  co_await SendWithToken(url, token, [&url, &data] {
    // Runs once per attempt, so `data` has to stay intact for a second send.
    engine::WebRequest request = engine::WebRequest::Post(url, data);
    request.SetTimeout(kTimeoutSeconds);
    request.SetRequestHeader("Content-Type", "application/json");
    return request;
  }, response);
  if (response.succeeded()) {
    engine::Debug::Log(IsAuthPath(url) ? "DBHandler POST api " + url
                                       : "DBHandler POST api " + url + " data " + response.text);
    if (callback) callback(response.text);
  } else {
    engine::Debug::LogError("HTTP ERROR : " + url + " and error: " + response.text);
    if (callbackError) callbackError(response.text);
  }
}

engine::Routine DBHandler::WaitForToken(const std::string& url, std::string& token, bool takeCurrent) {
  if (!UsesBearer(url)) co_return;
  if (GoogleTokenManager::RefreshInFlight()) {
    co_await engine::WaitWhile{[] { return GoogleTokenManager::RefreshInFlight(); }};
    takeCurrent = true;
  }
  // A request that started without a token stays without one, even if a sign-in finished during
  // the wait.
  if (takeCurrent && !token.empty()) token = authorizationToken;
}

bool DBHandler::RefusedForItsToken(const std::string& url, const std::string& token,
                                   const engine::WebResponse& response) {
  if (!UsesBearer(url) || token.empty() || !response.succeeded() ||
      !GoogleTokenManager::IsSessionExpiredReply(response.text))
    return false;
  // The order matters: RefreshAfterRefusal is asked only when the token is still the current one
  // and no refresh is running. If two requests sent with "A" are both refused, the first asks for
  // a refresh and the second finds it in flight or finds "B" in place, so no second refresh is
  // requested.
  return token != authorizationToken || GoogleTokenManager::RefreshInFlight() ||
         GoogleTokenManager::RefreshAfterRefusal();
}
