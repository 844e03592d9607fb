/*
 * Builds requests and responses, and runs a send as a coroutine over whichever transport is
 * installed. Send copies the request into SendTransfer, which shares a WebTransfer with the
 * transport and waits for its done flag. The per-frame Input system polls the transport, which
 * sets that flag, so a waiting send progresses only while frames run. The installed transport is
 * the one piece of global state.
 */
#include "engine/net/WebRequest.h"

#include <stdexcept>

#include "engine/core/StaticRegistry.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/IWebTransport.h"
#include "engine/net/Url.h"
#include "engine/time/Runtime.h"

namespace engine {
namespace {

struct NetState {
  std::shared_ptr<IWebTransport> transport;
};

// A function-local static is built on first use, so code running during static initialisation in
// other files can reach it in any order.
NetState& State() {
  static NetState state;
  return state;
}

// After a reset the next call to transport() creates a fresh CurlTransport.
const StaticResetHook kResetHook{[] { State().transport.reset(); }};

// Finished transfers are collected once per frame, before Update, so their tasks resume in this frame's
// task-continuation phase.
const int kSystem = Runtime::RegisterSystem(Runtime::Phase::Input, [] {
  // The local copy keeps the transport alive through Poll even if it is replaced meanwhile. Before
  // first use there is none, and polling does not create one.
  if (auto transport = State().transport) transport->Poll();
});

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// Accepts visible ASCII without separators: "X-Id" passes, while "X Id" fails on the space and an
// empty name fails at once.
bool ValidHeaderName(std::string_view name) {
  if (name.empty()) return false;
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 32 || c >= 127) return false;
    if (std::string_view("()<>@,;:\\\"/[]?={}").find(ch) != std::string_view::npos) return false;
  }
  return true;
}

// A line break would end the header and let the rest of the value start another one. An empty
// value is allowed.
bool ValidHeaderValue(std::string_view value) {
  for (const char ch : value) {
    if (ch == '\r' || ch == '\n' || ch == '\0') return false;
  }
  return true;
}

// Cancels the transfer when the sending task is destroyed before the reply came.
struct TransferGuard {
  std::shared_ptr<WebTransfer> transfer;
  // Weak, so that a waiting request does not keep a replaced transport alive; if it is gone, there
  // is nothing to cancel.
  std::weak_ptr<IWebTransport> transport;
  ~TransferGuard() {
    if (transfer && !transfer->done) {
      if (auto t = transport.lock()) t->Cancel(*transfer);
    }
  }
};

// Takes the request by value because the coroutine can outlive the caller's object; a reference
// could dangle after the first suspension.
Task<WebResponse> SendTransfer(WebRequest request) {
  auto transfer = std::make_shared<WebTransfer>();
  transfer->request = std::move(request);
  // Rejected before transport() is called, so a bad URL never reaches a transport or creates one.
  if (!Url::IsHttp(transfer->request.url())) {
    co_return WebResponse::ConnectionFailure("Unsupported or malformed URL");
  }
  auto transport = WebRequest::transport();
  // Lives in the coroutine frame: destroying the task while it is suspended below runs the guard,
  // which cancels the transfer.
  TransferGuard guard{transfer, transport};
  transport->Begin(transfer);
  // Drops the strong reference before suspending; otherwise the guard's weak pointer would serve
  // no purpose.
  transport.reset();
  // Begin may already have completed a transfer it could not start, and then no frame is spent
  // waiting.
  if (!transfer->done) {
    // A raw pointer is enough for the predicate, as the transfer local in this frame keeps the
    // object alive during the wait.
    WebTransfer* raw = transfer.get();
    WaitUntil wait{[raw] { return raw->done; }};
    co_await wait;
  }
  co_return transfer->response;
}

}  // namespace

// Any status below 400 counts as success, so 302 does too. From 400 up the body is still kept in
// text, beside the error.
WebResponse WebResponse::Reply(long status, std::string body) {
  WebResponse r;
  r.responseCode = status;
  r.text = std::move(body);
  if (status >= 400) {
    r.result = WebRequestResult::ProtocolError;
    r.error = "HTTP/1.1 " + std::to_string(status);
  } else {
    r.result = WebRequestResult::Success;
  }
  return r;
}

WebResponse WebResponse::ConnectionFailure(std::string error) {
  WebResponse r;
  r.result = WebRequestResult::ConnectionError;
  // Substitutes a text so that a failure never carries an empty error.
  r.error = error.empty() ? "Connection error" : std::move(error);
  return r;
}

WebRequest::WebRequest(std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {}

WebRequest WebRequest::Get(std::string url) { return WebRequest("GET", std::move(url)); }

WebRequest WebRequest::Post(std::string url, std::string body) {
  WebRequest request("POST", std::move(url));
  request.body_ = std::move(body);
  return request;
}

WebRequest WebRequest::PostForm(std::string url, const Fields& fields) {
  WebRequest request("POST", std::move(url));
  request.body_ = Url::EncodeForm(fields);
  request.SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
  return request;
}

// Both checks run before anything changes, so a throw leaves the headers as they were. Replacing
// keeps the header's first position and spelling: setting "accept" after "Accept" changes only the
// value.
void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
  if (!ValidHeaderName(name)) throw std::invalid_argument("invalid HTTP header name");
  if (!ValidHeaderValue(value)) throw std::invalid_argument("invalid HTTP header value");
  for (auto& [key, existing] : headers_) {
    if (EqualsIgnoreCase(key, name)) {
      existing = std::string(value);
      return;
    }
  }
  headers_.emplace_back(std::string(name), std::string(value));
}

std::optional<std::string> WebRequest::GetRequestHeader(std::string_view name) const {
  for (const auto& [key, value] : headers_) {
    if (EqualsIgnoreCase(key, name)) return value;
  }
  return std::nullopt;
}

// Passes a copy, so later changes to this request do not affect the one being sent.
Task<WebResponse> WebRequest::Send() const { return SendTransfer(*this); }

// Passing null makes the next transport() call fall back to a new CurlTransport.
void WebRequest::SetTransport(std::shared_ptr<IWebTransport> transport) { State().transport = std::move(transport); }

// Creates the default on demand, so callers get a usable pointer and a run that installs its own
// transport first never starts curl here.
std::shared_ptr<IWebTransport> WebRequest::transport() {
  auto& state = State();
  if (!state.transport) state.transport = std::make_shared<CurlTransport>();
  return state.transport;
}

}  // namespace engine
