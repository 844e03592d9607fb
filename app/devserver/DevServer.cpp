#include "devserver/DevServer.h"

#include "devserver/AccountStore.h"
#include "devserver/Crypto.h"
#include "devserver/GameApi.h"
#include "devserver/HttpServer.h"
#include "devserver/Utf8.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The request log keeps this many requests, each body cut to this many bytes.
constexpr std::size_t kLogSize = 1000;
constexpr std::size_t kLogBodyBytes = 4096;
// The largest body accepted, however it is sent.
constexpr std::size_t kMaxBodyBytes = 4 * 1024 * 1024;
// No request of the game nests deeper; a deeper body is refused before a document is built.
constexpr int kMaxNesting = 64;

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Writes the state file through a temporary file, fsync and a rename, then syncs the folder so that the rename
// survives a crash too. Readable by its owner only.
void WriteStateFile(const std::filesystem::path& path, const std::string& text) {
  const std::string temp = path.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) throw DevServerError(temp + ": cannot be written: " + std::strerror(errno));
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  if (!written) throw DevServerError(temp + ": write failed: " + std::strerror(error));
  std::error_code renameError;
  std::filesystem::rename(temp, path, renameError);
  if (renameError) throw DevServerError(path.string() + ": cannot be replaced: " + renameError.message());
  const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

// JSON text that never throws: an ill-formed byte that got in anyway is replaced, not fatal.
std::string Dump(const Json& doc) { return doc.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The media type of a Content-Type value, in lower case, without its parameters.
std::string MediaType(std::string_view contentType) {
  contentType = contentType.substr(0, contentType.find(';'));
  while (!contentType.empty() && (contentType.front() == ' ' || contentType.front() == '\t')) {
    contentType.remove_prefix(1);
  }
  while (!contentType.empty() && (contentType.back() == ' ' || contentType.back() == '\t')) {
    contentType.remove_suffix(1);
  }
  std::string out(contentType);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// True when arrays and objects nest deeper than `limit` anywhere in `text` (brackets in strings do not count).
bool NestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// True when every text value of `doc` (a flat object of form fields) is well-formed UTF-8.
bool FieldsAreUtf8(const Json& fields) {
  for (const auto& [key, value] : fields.items()) {
    if (!utf8::IsValid(key) || (value.is_string() && !utf8::IsValid(value.get_ref<const std::string&>()))) {
      return false;
    }
  }
  return true;
}

// Why the port cannot be bound, as far as the system tells: binds a probe socket the way the server does.
std::string BindFailure(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || found == nullptr) {
    return "the address cannot be resolved";
  }
  std::string reason = "the address cannot be bound";
  const int fd = ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol);
  if (fd >= 0) {
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(fd, found->ai_addr, found->ai_addrlen) != 0) {
      reason = errno == EADDRINUSE ? "the port is in use (is another server running?)" : std::strerror(errno);
    }
    ::close(fd);
  }
  ::freeaddrinfo(found);
  return reason;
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
  std::unique_ptr<HttpServer> http;
  std::thread thread;
  std::atomic<int> port{0};
  std::atomic<bool> running{false};

  // Guards the game state.
  mutable std::mutex stateMutex;
  std::unique_ptr<GameApi> api;
  std::uint64_t changes = 0;  // how many requests changed the state so far

  // Guards the state file. Taken before stateMutex, never while holding it, so that requests go on while a save
  // waits for the disk.
  std::mutex fileMutex;
  std::uint64_t savedChanges = 0;

  // Guards the log, the hooks and the clock.
  mutable std::mutex hookMutex;
  std::condition_variable stopSignal;
  bool stopping = false;
  std::deque<RecordedRequest> log;  // the most recent kLogSize requests
  std::map<std::string, std::chrono::milliseconds> delays;
  std::map<std::string, ForcedFailure> failures;
  std::function<bool(const RecordedRequest&)> refuse;
  std::function<void()> onPasswordHash;
  Clock clock = [] { return std::chrono::system_clock::now(); };
  std::chrono::seconds clockOffset{0};

  std::chrono::system_clock::time_point Now() const {
    std::lock_guard lock(hookMutex);
    return clock() + clockOffset;
  }

  // Writes the state file (when one is set) unless a save since change `upTo` already holds it: the changes
  // that arrive while one save runs are written together by the next. `always` saves regardless. Reports a
  // failure on stderr and never throws, so that a failed save neither fails the request nor stops the next.
  void Save(std::uint64_t upTo, bool always = false) noexcept {
    if (options.statePath.empty()) return;
    try {
      std::lock_guard file(fileMutex);
      if (!always && upTo <= savedChanges) return;
      std::string text;
      std::uint64_t version = 0;
      {
        std::lock_guard state(stateMutex);
        text = Dump(api->ToStateJson());
        version = changes;
      }
      WriteStateFile(options.statePath, text);
      savedChanges = version;
    } catch (const std::exception& error) {
      std::fprintf(stderr, "pallowin-devserver: %s\n", error.what());
    } catch (...) {
      std::fprintf(stderr, "pallowin-devserver: the state could not be saved\n");
    }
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
  reply.body = Dump(body);
  if (options.logRequests) {
    std::fprintf(stderr, "%s %s -> %d %s\n", req.method.c_str(), req.path.c_str(), status,
                 body.contains("code") ? Dump(body["code"]).c_str() : "");
  }
  return reply;
}

ServerReply DevServer::Impl::Handle(RecordedRequest req) {
  const std::string path = NormalisePath(req.path);
  std::chrono::milliseconds delay{0};
  std::optional<ForcedFailure> failure;
  {
    std::lock_guard lock(hookMutex);
    // Field by field: a copy cut afterwards would keep the whole body's buffer alive.
    RecordedRequest& record = log.emplace_back();
    record.method = req.method;
    record.path = req.path;
    record.query = req.query;
    record.headers = req.headers;
    record.body = req.body.substr(0, kLogBodyBytes);
    if (log.size() > kLogSize) log.pop_front();
    if (auto it = delays.find(path); it != delays.end()) delay = it->second;
    if (auto it = failures.find(path); it != failures.end()) {
      failure = std::move(it->second);
      failures.erase(it);
    } else if (refuse && refuse(record)) {
      failure = ForcedFailure{200, R"({"code":40000,"message":"Refused by the test hook","data":null})"};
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

  if (req.body.size() > kMaxBodyBytes) {
    return Reply(413, wire::Envelope(wire::kBadRequest, "The request is larger than 4 MB"), req);
  }
  // Every text that may be echoed or stored must be well-formed UTF-8, or the replies and the state break.
  Json fields = Json::object();
  const std::string mediaType = MediaType(req.Header("Content-Type"));
  const bool jsonBody = !req.body.empty() && mediaType == "application/json";
  AddFormFields(req.query, fields);
  if (mediaType == "application/x-www-form-urlencoded") AddFormFields(req.body, fields);
  if (!utf8::IsValid(req.method) || !utf8::IsValid(req.path) || !FieldsAreUtf8(fields)) {
    return Reply(400, wire::Envelope(wire::kBadRequest, "The request is not valid UTF-8"), req);
  }
  const auto lengths = std::count_if(req.headers.begin(), req.headers.end(),
                                     [](const auto& h) { return EqualsIgnoreCase(h.first, "Content-Length"); });
  if (lengths > 1) return Reply(400, wire::Envelope(wire::kBadRequest, "More than one Content-Length"), req);

  const auto now = Now();
  // Password hashing is slow on purpose: done here, before the state lock, so that sign-ins (right or wrong)
  // never hold up the other requests.
  std::optional<ApiCall::PasswordProof> password;
  const bool signIn = path == "api/pallowin/auth/login";
  if ((signIn || path == "api/pallowin/auth/register") && jsonBody && !NestsDeeperThan(req.body, kMaxNesting)) {
    const Json body = Json::parse(req.body, nullptr, /*allow_exceptions=*/false);
    if (body.is_object() && body.value("username", Json()).is_string() && body.value("password", Json()).is_string()) {
      ApiCall::PasswordProof proof;
      proof.username = body["username"].get<std::string>();
      const std::string& text = body["password"].get_ref<const std::string&>();
      if (!proof.username.empty() && !text.empty() && text.size() <= 256) {
        {
          std::lock_guard state(stateMutex);
          std::tie(proof.salt, proof.iterations) = api->accounts().SaltFor(proof.username);
        }
        if (!signIn) proof.salt = crypto::RandomHex(16);
        std::function<void()> hook;
        {
          std::lock_guard hooks(hookMutex);
          hook = onPasswordHash;
        }
        if (hook) hook();
        proof.digest = AccountStore::Hash(text, proof.salt, proof.iterations);
        password = std::move(proof);
      }
    }
  }
  std::unique_lock lock(stateMutex);
  const GameApi::Route route = api->Resolve(req.method, path);
  if (route.kind == GameApi::Route::Kind::None) {
    return Reply(404, wire::Envelope(wire::kNotFound, "Unknown path: " + path), req);
  }
  if (!route.methodAllowed) {
    return Reply(405, wire::Envelope(wire::kMethodNotAllowed, "Method not allowed: " + req.method), req);
  }
  std::string account;
  if (route.needsToken) {
    const auto check = api->sessions().CheckAccess(BearerToken(req), now, &account);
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
  call.password = std::move(password);
  call.account = std::move(account);
  call.baseUrl = "http://" + options.host + ":" + std::to_string(port.load()) + "/";
  if (jsonBody) {
    if (NestsDeeperThan(req.body, kMaxNesting)) {
      return Reply(200, wire::Envelope(wire::kBadRequest, "The body nests too deeply"), req);
    }
    call.input = Json::parse(req.body, nullptr, /*allow_exceptions=*/false);
    if (call.input.is_discarded()) {
      return Reply(200, wire::Envelope(wire::kBadRequest, "The body is not JSON"), req);
    }
    // A request that carries its arguments in the query ("upgrade-level?slotNumber=1" with the body "{}") is
    // read as the query's fields; the body's own members win.
    if (call.input.is_object() && fields.is_object()) {
      for (auto& [key, value] : fields.items())
        if (!call.input.contains(key)) call.input[key] = value;
    }
  } else {
    call.input = std::move(fields);
  }
  const Json reply = api->Handle(route, call);
  // The reply is a value of its own: it is written out after the state lock, which the other clients wait on.
  if (api->lastChanged()) {
    const std::uint64_t version = ++changes;
    lock.unlock();
    Save(version);
  } else {
    lock.unlock();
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
  Fixtures fixtures = Fixtures::Load(impl_->options.fixturesDir, impl_->options.newPlayer);
  impl_->api = std::make_unique<GameApi>(std::move(fixtures), impl_->options.contentDir,
                                         impl_->options.accessTokenLifetime, impl_->options.refreshTokenLifetime,
                                         impl_->Now());
  const auto& statePath = impl_->options.statePath;
  if (!statePath.empty() && std::filesystem::exists(statePath)) {
    impl_->api->LoadStateJson(ReadJsonFile(statePath), statePath.string());
  }
  impl_->api->KeepState();

  HttpServer::Limits limits;
  limits.maxConnections = std::max<std::size_t>(impl_->options.maxConnections, 1);
  limits.maxConnectionsPerAddress =
      std::clamp<std::size_t>(impl_->options.maxConnectionsPerAddress, 1, limits.maxConnections);
  limits.maxRequestBytes = kMaxBodyBytes;
  limits.readTimeout = impl_->options.readTimeout;
  limits.requestTimeout = impl_->options.requestTimeout;
  limits.keepAliveTimeout = impl_->options.readTimeout;
  impl_->http = std::make_unique<HttpServer>(limits);
  auto handler = [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) { impl->Serve(req, res); };
  impl_->http->Get(R"(/.*)", handler);
  impl_->http->Post(R"(/.*)", handler);
  // What the library refuses on its own (a body over the limit, a request it cannot read) still gets an envelope.
  impl_->http->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&,
                                                                         httplib::Response& res) {
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    if (HttpServer::RequestTooLarge()) res.status = 413;
    const std::string message = res.status == 413 ? "The request is larger than 4 MB"
                                : res.status == 404 ? "Unknown path"
                                                    : "Bad request";
    const int code = res.status == 404 ? wire::kNotFound : wire::kBadRequest;
    res.set_content(Dump(wire::Envelope(code, message)), "application/json");
    return httplib::Server::HandlerResponse::Handled;
  }));
  impl_->http->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    res.status = 500;
    res.set_content(Dump(wire::Envelope(50000, "Internal error")), "application/json");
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
  const int bound = impl_->http->Bind(host, port);
  if (bound <= 0) {
    throw DevServerError("cannot listen on " + host + ":" + std::to_string(port) + ": " + BindFailure(host, port));
  }
  impl_->port = bound;
  impl_->running = true;
  // The socket already listens, so clients may connect before the thread reaches its accept loop.
  impl_->thread = std::thread([impl = impl_.get()] { impl->http->listen_after_bind(); });
  // A stop before the loop has started would be lost, so Start returns only once the loop runs.
  while (!impl_->http->is_running()) std::this_thread::yield();
  return bound;
}

void DevServer::Stop() {
  if (!impl_->running.exchange(false)) return;
  {
    std::lock_guard lock(impl_->hookMutex);
    impl_->stopping = true;
  }
  impl_->stopSignal.notify_all();
  impl_->http->stop();
  if (impl_->thread.joinable()) impl_->thread.join();
  impl_->Save(0, /*always=*/true);
}

bool DevServer::IsRunning() const { return impl_->running; }
int DevServer::Port() const { return impl_->port; }
std::size_t DevServer::ActiveConnections() const { return impl_->http ? impl_->http->ActiveConnections() : 0; }
std::string DevServer::BaseUrl() const { return ApiRoot() + "/"; }
std::string DevServer::ApiRoot() const {
  return "http://" + impl_->options.host + ":" + std::to_string(impl_->port.load());
}

ServerReply DevServer::HandleRequest(const RecordedRequest& request) { return impl_->Serve(request); }

std::vector<RecordedRequest> DevServer::Requests() const {
  std::lock_guard lock(impl_->hookMutex);
  return {impl_->log.begin(), impl_->log.end()};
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

void DevServer::OnPasswordHash(std::function<void()> hook) {
  std::lock_guard lock(impl_->hookMutex);
  impl_->onPasswordHash = std::move(hook);
}

void DevServer::RefuseRequests(std::function<bool(const RecordedRequest&)> refuse) {
  std::lock_guard lock(impl_->hookMutex);
  impl_->refuse = std::move(refuse);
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

void DevServer::ResetState() {
  {
    std::lock_guard lock(impl_->hookMutex);
    impl_->log.clear();
    impl_->delays.clear();
    impl_->failures.clear();
    impl_->refuse = {};
    impl_->onPasswordHash = {};
    impl_->clockOffset = std::chrono::seconds(0);
  }
  std::lock_guard lock(impl_->stateMutex);
  impl_->api->RestoreState();
}

std::string DevServer::StateJson() const {
  std::lock_guard lock(impl_->stateMutex);
  return Dump(impl_->api->ToStateJson());
}

}  // namespace pallowin::devserver
