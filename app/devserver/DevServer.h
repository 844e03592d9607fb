#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pallowin::devserver {

// A fixture, state file or request table that cannot be used; the message names the file and the fault.
class DevServerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct DevServerOptions {
  // Loopback only unless the operator says otherwise.
  std::string host = "127.0.0.1";
  // The seed of a new player (player.json, init.json, shop.json, leaderboard.json, journey.json, api-configs.json;
  // new-player.json with `newPlayer`).
  std::filesystem::path fixturesDir = DefaultFixturesDir();
  // The game's content folder: text/journey1..6.json give the days of a journey, text/ApiConfigs.json the
  // typed request table. Either may be missing; the fixtures stand in.
  std::filesystem::path contentDir = DefaultContentDir();
  // Seeds a player who has not started: new-player.json of the fixtures folder is applied to the sample player
  // and the shop information (no finished tutorial step, free rare chests, an idle reward waiting).
  bool newPlayer = false;
  // When set, the state is loaded from this file (if it exists) and written back after every change.
  std::filesystem::path statePath;
  std::chrono::seconds accessTokenLifetime{std::chrono::hours(1)};
  std::chrono::seconds refreshTokenLifetime{std::chrono::hours(24 * 30)};
  // Limits that keep slow or greedy clients from starving the others: connections served at once (more are
  // answered 503), the longest wait for the next bytes, and the time from a request's first byte to its last.
  std::size_t maxConnections = 256;
  std::size_t maxConnectionsPerAddress = 64;  // for one client address, at most maxConnections
  std::chrono::milliseconds readTimeout{5000};
  std::chrono::milliseconds requestTimeout{10000};
  // One line per request ("GET /path -> 20000") on stderr; never headers or bodies.
  bool logRequests = false;

  static std::filesystem::path DefaultFixturesDir();
  static std::filesystem::path DefaultContentDir();
};

// One request as it arrived, for tests. Headers are in name order (letter case ignored).
struct RecordedRequest {
  std::string method;
  std::string path;   // as sent, with its leading "/", without the query
  std::string query;  // the raw query text after "?", "" when none
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // The first header of that name (letter case ignored), "" when absent.
  std::string Header(std::string_view name) const;
  bool HasHeader(std::string_view name) const;
};

// What the server answers to one request.
struct ServerReply {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
};

// The token pair that a login or a refresh hands out, with the expiries as ISO 8601 UTC text.
struct IssuedTokens {
  std::string accessToken;
  std::string refreshToken;
  std::string accessTokenExpiry;
  std::string refreshTokenExpiry;
};

// The stand-in server: one player's state in memory, every path of the path-table client and every typed request
// kind, answered in the {code, message, data} envelope. Runs its HTTP server on its own thread; every public
// member may be called from any thread.
class DevServer {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  explicit DevServer(DevServerOptions options = {});  // throws DevServerError
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Binds host:port (0 picks a free port) and serves on a thread of its own; returns the bound port.
  // Throws DevServerError when the port cannot be bound or the server already runs.
  int Start(int port = 0);
  // Stops serving, waits for the thread and saves the state when a state file is set. Safe to call twice.
  void Stop();
  bool IsRunning() const;
  int Port() const;
  // "http://host:port/": the path-table client's base address (it ends in "/").
  std::string BaseUrl() const;
  // "http://host:port": the typed client's root address (no trailing "/").
  std::string ApiRoot() const;

  // Answers one request without a socket, through the same code as the HTTP handler: the log, the test hooks,
  // routing, the token check, the game state and the state file. Fill `request` as the HTTP layer would:
  //   RecordedRequest request;
  //   request.method = "POST";                          // any text; only GET and POST are routed
  //   request.path = "/api/pallowin/auth/login";        // decoded, with its leading "/", without the query
  //   request.query = "a=1&b=x%20y";                    // the raw text after "?", "" when none
  //   request.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer ..."}};
  //   request.body = R"({"username":"momo","password":"x"})";
  //   const ServerReply reply = server.HandleRequest(request);  // reply.status, reply.contentType, reply.body
  // Any bytes are accepted in every field; a body over 4 MB is refused as the HTTP layer refuses it. Never
  // throws; needs no Start. Safe to call from any thread.
  ServerReply HandleRequest(const RecordedRequest& request);

  // The request log: the most recent 1000 requests, oldest first, each body cut to its first 4 KB.
  std::vector<RecordedRequest> Requests() const;
  // The requests whose path is `path` (with or without its leading "/").
  std::vector<RecordedRequest> RequestsTo(std::string_view path) const;
  void ClearRequests();

  // The server's own clock, which decides token expiry and "today". Default: the system clock.
  // The function is called from the server's threads and must be safe to call from them.
  void SetClock(Clock clock);
  // Moves the server's clock forward (or back, with a negative amount) on top of the clock function.
  void AdvanceClock(std::chrono::seconds amount);
  std::chrono::system_clock::time_point Now() const;

  // Test hooks. Paths are given with or without the leading "/" and without a query.
  // Every reply for `path` waits `delay` before it is sent (0 removes the delay).
  void SetReplyDelay(std::string_view path, std::chrono::milliseconds delay);
  void ClearReplyDelays();
  // The next request for `path` is answered once with this HTTP status and body (JSON text), and nothing else
  // happens for it; later requests are served normally.
  void FailNextRequest(std::string_view path, int httpStatus = 500,
                       std::string body = R"({"code":50000,"message":"Forced failure","data":null})");

  // Every request for which `refuse` is true (called under the hook lock, on the server's threads) is answered
  // with a refusal envelope (code 40000) and changes nothing; an empty function refuses none.
  void RefuseRequests(std::function<bool(const RecordedRequest&)> refuse);

  // Called on the request's thread while a sign-in's or registration's password is hashed, which is done
  // outside the state lock; an empty function removes it.
  void OnPasswordHash(std::function<void()> hook);

  // Signs the player in without a request (as a login would) and returns the tokens.
  IssuedTokens IssueTokens();
  // Drops every issued token, so that any bearer answers 40012.
  void RevokeAllTokens();
  // The player's state as JSON text (the content of the state file).
  std::string StateJson() const;
  // Back to the state the server was made with (the player, accounts and sessions, the request log, the hooks
  // and the clock offset), so that one server can answer unrelated runs of requests, as a fuzz target does.
  // Call it while no request is being answered.
  void ResetState();
  // The connections being served now (0 when stopped).
  std::size_t ActiveConnections() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pallowin::devserver
