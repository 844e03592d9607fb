#include "devserver/DevServer.h"

#include "devserver/GameApi.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include <sys/stat.h>

namespace pallowin::devserver {
namespace {

using wire::Json;

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The token of an "Authorization: Bearer <token>" header, "" when there is none.
std::string BearerToken(const RecordedRequest& req) {
  const std::string header = req.Header("Authorization");
  constexpr std::string_view kScheme = "Bearer ";
  if (header.size() <= kScheme.size() || !EqualsIgnoreCase(std::string_view(header).substr(0, kScheme.size()), kScheme)) {
    return "";
  }
  std::string token = header.substr(kScheme.size());
  while (!token.empty() && token.back() == ' ') token.pop_back();
  return token;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "a%20b+c" -> "a b c", as forms and queries encode their fields.
std::string DecodeFormText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The fields of "a=1&b=x%20y" into `out`; a later field of the same name wins.
void AddFormFields(std::string_view text, Json& out) {
  while (!text.empty()) {
    const auto amp = text.find('&');
    const std::string_view field = text.substr(0, amp);
    text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
    if (field.empty()) continue;
    const auto eq = field.find('=');
    const std::string key = DecodeFormText(field.substr(0, eq));
    if (key.empty()) continue;
    out[key] = eq == std::string_view::npos ? std::string() : DecodeFormText(field.substr(eq + 1));
  }
}

// Writes the state file through a temporary file and a rename, readable by its owner only.
void WriteStateFile(const std::filesystem::path& path, const std::string& text) {
  const auto temp = std::filesystem::path(path.string() + ".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw DevServerError(temp.string() + ": cannot be written");
    out << text;
    out.flush();
    if (!out) throw DevServerError(temp.string() + ": write failed");
  }
  ::chmod(temp.c_str(), S_IRUSR | S_IWUSR);
  std::error_code error;
  std::filesystem::rename(temp, path, error);
  if (error) throw DevServerError(path.string() + ": cannot be replaced: " + error.message());
}

}  // namespace

std::filesystem::path DevServerOptions::DefaultFixturesDir() { return PALLOWIN_DEVSERVER_FIXTURES_DIR; }
std::filesystem::path DevServerOptions::DefaultContentDir() { return PALLOWIN_DEVSERVER_CONTENT_DIR; }

std::string RecordedRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (EqualsIgnoreCase(key, name)) return value;
  }
  return "";
}

bool RecordedRequest::HasHeader(std::string_view name) const {
  return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return EqualsIgnoreCase(h.first, name); });
}

struct DevServer::Impl {
  struct ForcedFailure {
    int status;
    std::string body;
  };

  DevServerOptions options;
  httplib::Server http;
  std::thread thread;
  std::atomic<int> port{0};
  std::atomic<bool> running{false};

  // Guards the game state and its file.
  mutable std::mutex stateMutex;
  std::unique_ptr<GameApi> api;

  // Guards the log, the hooks and the clock.
  mutable std::mutex hookMutex;
  std::condition_variable stopSignal;
  bool stopping = false;
  std::vector<RecordedRequest> log;
  std::map<std::string, std::chrono::milliseconds> delays;
  std::map<std::string, ForcedFailure> failures;
  Clock clock = [] { return std::chrono::system_clock::now(); };
  std::chrono::seconds clockOffset{0};

  std::chrono::system_clock::time_point Now() const {
    std::lock_guard lock(hookMutex);
    return clock() + clockOffset;
  }

  void SaveLocked() const {
    if (!options.statePath.empty()) WriteStateFile(options.statePath, api->ToStateJson().dump(2));
  }

  ServerReply Handle(RecordedRequest request);
  ServerReply Reply(int status, const Json& body, const RecordedRequest& req) const;
  // Handle, with every exception turned into an internal-error reply.
  ServerReply Serve(RecordedRequest request) noexcept;
  void Serve(const httplib::Request& req, httplib::Response& res);
};

ServerReply DevServer::Impl::Reply(int status, const Json& body, const RecordedRequest& req) const {
  ServerReply reply;
  reply.status = status;
  reply.body = body.dump();
  if (options.logRequests) {
    std::fprintf(stderr, "%s %s -> %d %s\n", req.method.c_str(), req.path.c_str(), status,
                 body.contains("code") ? body["code"].dump().c_str() : "");
  }
  return reply;
}

ServerReply DevServer::Impl::Handle(RecordedRequest req) {
  const std::string path = NormalisePath(req.path);
  std::chrono::milliseconds delay{0};
  std::optional<ForcedFailure> failure;
  {
    std::lock_guard lock(hookMutex);
    log.push_back(req);
    if (auto it = delays.find(path); it != delays.end()) delay = it->second;
    if (auto it = failures.find(path); it != failures.end()) {
      failure = std::move(it->second);
      failures.erase(it);
    }
  }
  if (delay.count() > 0) {
    std::unique_lock lock(hookMutex);
    stopSignal.wait_for(lock, delay, [this] { return stopping; });
  }
  if (failure) {
    ServerReply reply;
    reply.status = failure->status;
    reply.body = std::move(failure->body);
    return reply;
  }

  const auto now = Now();
  std::lock_guard lock(stateMutex);
  const GameApi::Route route = api->Resolve(req.method, path);
  if (route.kind == GameApi::Route::Kind::None) {
    return Reply(404, wire::Envelope(wire::kNotFound, "Unknown path: " + path), req);
  }
  if (!route.methodAllowed) {
    return Reply(405, wire::Envelope(wire::kMethodNotAllowed, "Method not allowed: " + req.method), req);
  }
  if (route.needsToken) {
    const auto check = api->sessions().CheckAccess(BearerToken(req), now);
    if (check != SessionStore::Check::Valid) {
      return Reply(200,
                   wire::Envelope(wire::kSessionExpired,
                                  check == SessionStore::Check::Expired ? "Access token expired" : "Unknown access token"),
                   req);
    }
  }

  ApiCall call;
  call.method = req.method;
  call.path = path;
  call.now = now;
  call.baseUrl = "http://" + options.host + ":" + std::to_string(port.load()) + "/";
  const std::string contentType = req.Header("Content-Type");
  if (!req.body.empty() && contentType.find("json") != std::string::npos) {
    call.input = Json::parse(req.body, nullptr, /*allow_exceptions=*/false);
    if (call.input.is_discarded()) {
      return Reply(200, wire::Envelope(wire::kBadRequest, "The body is not JSON"), req);
    }
  } else {
    AddFormFields(req.query, call.input);
    if (contentType.find("application/x-www-form-urlencoded") != std::string::npos) AddFormFields(req.body, call.input);
  }
  const Json reply = api->Handle(route, call);
  if (api->lastChanged()) {
    try {
      SaveLocked();
    } catch (const DevServerError& error) {
      std::fprintf(stderr, "pallowin-devserver: %s\n", error.what());
    }
  }
  return Reply(200, reply, req);
}

ServerReply DevServer::Impl::Serve(RecordedRequest request) noexcept {
  try {
    std::stable_sort(request.headers.begin(), request.headers.end(), [](const auto& a, const auto& b) {
      return std::lexicographical_compare(a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
                                          [](char x, char y) {
                                            return std::tolower(static_cast<unsigned char>(x)) <
                                                   std::tolower(static_cast<unsigned char>(y));
                                          });
    });
    return Handle(std::move(request));
  } catch (...) {
    ServerReply reply;
    reply.status = 500;
    reply.body = R"({"code":50000,"message":"Internal error","data":null})";
    return reply;
  }
}

void DevServer::Impl::Serve(const httplib::Request& req, httplib::Response& res) {
  RecordedRequest request;
  request.method = req.method;
  request.path = req.path;
  const auto mark = req.target.find('?');
  request.query = mark == std::string::npos ? "" : req.target.substr(mark + 1);
  for (const auto& [key, value] : req.headers) request.headers.emplace_back(key, value);
  request.body = req.body;
  const ServerReply reply = Serve(std::move(request));
  res.status = reply.status;
  res.set_content(reply.body, reply.contentType);
}

DevServer::DevServer(DevServerOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
  Fixtures fixtures = Fixtures::Load(impl_->options.fixturesDir);
  impl_->api = std::make_unique<GameApi>(std::move(fixtures), impl_->options.contentDir,
                                         impl_->options.accessTokenLifetime, impl_->options.refreshTokenLifetime,
                                         impl_->Now());
  const auto& statePath = impl_->options.statePath;
  if (!statePath.empty() && std::filesystem::exists(statePath)) {
    impl_->api->LoadStateJson(ReadJsonFile(statePath), statePath.string());
  }

  auto handler = [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) { impl->Serve(req, res); };
  impl_->http.Get(R"(/.*)", handler);
  impl_->http.Post(R"(/.*)", handler);
  impl_->http.set_payload_max_length(4 * 1024 * 1024);
  impl_->http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    res.status = 500;
    res.set_content(wire::Envelope(50000, "Internal error").dump(), "application/json");
  });
}

DevServer::~DevServer() { Stop(); }

int DevServer::Start(int port) {
  if (impl_->running) throw DevServerError("the server already runs");
  {
    std::lock_guard lock(impl_->hookMutex);
    impl_->stopping = false;
  }
  const std::string& host = impl_->options.host;
  int bound = 0;
  if (port == 0) {
    bound = impl_->http.bind_to_any_port(host);
  } else {
    bound = impl_->http.bind_to_port(host, port) ? port : -1;
  }
  if (bound <= 0) throw DevServerError("cannot listen on " + host + ":" + std::to_string(port));
  impl_->port = bound;
  impl_->running = true;
  // The socket already listens, so clients may connect before the thread reaches its accept loop.
  impl_->thread = std::thread([impl = impl_.get()] { impl->http.listen_after_bind(); });
  // A stop before the loop has started would be lost, so Start returns only once the loop runs.
  while (!impl_->http.is_running()) std::this_thread::yield();
  return bound;
}

void DevServer::Stop() {
  if (!impl_->running.exchange(false)) return;
  {
    std::lock_guard lock(impl_->hookMutex);
    impl_->stopping = true;
  }
  impl_->stopSignal.notify_all();
  impl_->http.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
  std::lock_guard lock(impl_->stateMutex);
  try {
    impl_->SaveLocked();
  } catch (const DevServerError& error) {
    std::fprintf(stderr, "pallowin-devserver: %s\n", error.what());
  }
}

bool DevServer::IsRunning() const { return impl_->running; }
int DevServer::Port() const { return impl_->port; }
std::string DevServer::BaseUrl() const { return ApiRoot() + "/"; }
std::string DevServer::ApiRoot() const {
  return "http://" + impl_->options.host + ":" + std::to_string(impl_->port.load());
}

ServerReply DevServer::HandleRequest(const RecordedRequest& request) { return impl_->Serve(request); }

std::vector<RecordedRequest> DevServer::Requests() const {
  std::lock_guard lock(impl_->hookMutex);
  return impl_->log;
}

std::vector<RecordedRequest> DevServer::RequestsTo(std::string_view path) const {
  const std::string wanted = NormalisePath(path);
  std::lock_guard lock(impl_->hookMutex);
  std::vector<RecordedRequest> out;
  for (const auto& r : impl_->log) {
    if (NormalisePath(r.path) == wanted) out.push_back(r);
  }
  return out;
}

void DevServer::ClearRequests() {
  std::lock_guard lock(impl_->hookMutex);
  impl_->log.clear();
}

void DevServer::SetClock(Clock clock) {
  std::lock_guard lock(impl_->hookMutex);
  impl_->clock = clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); });
}

void DevServer::AdvanceClock(std::chrono::seconds amount) {
  std::lock_guard lock(impl_->hookMutex);
  impl_->clockOffset += amount;
}

std::chrono::system_clock::time_point DevServer::Now() const { return impl_->Now(); }

void DevServer::SetReplyDelay(std::string_view path, std::chrono::milliseconds delay) {
  std::lock_guard lock(impl_->hookMutex);
  if (delay.count() <= 0) {
    impl_->delays.erase(NormalisePath(path));
  } else {
    impl_->delays[NormalisePath(path)] = delay;
  }
}

void DevServer::ClearReplyDelays() {
  std::lock_guard lock(impl_->hookMutex);
  impl_->delays.clear();
}

void DevServer::FailNextRequest(std::string_view path, int httpStatus, std::string body) {
  std::lock_guard lock(impl_->hookMutex);
  impl_->failures[NormalisePath(path)] = {httpStatus, std::move(body)};
}

IssuedTokens DevServer::IssueTokens() {
  const auto now = impl_->Now();
  std::lock_guard lock(impl_->stateMutex);
  return impl_->api->IssueTokens(now);
}

void DevServer::RevokeAllTokens() {
  std::lock_guard lock(impl_->stateMutex);
  impl_->api->sessions().Clear();
}

std::string DevServer::StateJson() const {
  std::lock_guard lock(impl_->stateMutex);
  return impl_->api->ToStateJson().dump(2);
}

}  // namespace pallowin::devserver
