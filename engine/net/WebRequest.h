#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/WebResponse.h"
#include "engine/time/Task.h"

namespace engine {

class IWebTransport;

// One HTTP request: method, absolute http(s) URL, headers, a raw body and a time-out. Sending it hands it to
// the installed transport and gives a task that completes on a later frame; nothing blocks the main loop.
// The certificate of an https server is always verified.
class WebRequest {
 public:
  using Fields = std::vector<std::pair<std::string, std::string>>;

  WebRequest() = default;
  WebRequest(std::string method, std::string url);

  static WebRequest Get(std::string url);
  // A POST whose upload is `body`'s bytes as they are (no Content-Type unless the caller sets one).
  static WebRequest Post(std::string url, std::string body);
  // A POST of URL-encoded form fields, in order, with "Content-Type: application/x-www-form-urlencoded".
  static WebRequest PostForm(std::string url, const Fields& fields);

  const std::string& method() const { return method_; }
  const std::string& url() const { return url_; }
  const std::string& body() const { return body_; }
  void SetBody(std::string body) { body_ = std::move(body); }

  // Seconds; 0 means no limit.
  int timeout() const { return timeout_; }
  void SetTimeout(int seconds) { timeout_ = seconds < 0 ? 0 : seconds; }

  // Sets or replaces a header (names compare ignoring letter case). A name or value that could break the
  // request line (CR, LF, NUL, or a name with separators) throws std::invalid_argument.
  void SetRequestHeader(std::string_view name, std::string_view value);
  std::optional<std::string> GetRequestHeader(std::string_view name) const;
  const Fields& headers() const { return headers_; }

  // Sends a copy of this request through the installed transport. The task always completes with a response
  // (a failure is a value, never an exception); destroying the task cancels the transfer. Awaited from an
  // owner-bound task (a member coroutine of a behaviour, say), it takes that owner: once the owner is gone the
  // reply is never delivered, and the transfer is cancelled when the awaiting frame goes.
  Task<WebResponse> Send() const;

  // The transport every request goes through: the curl transport unless one was installed (tests install a
  // FakeTransport). Reset with the engine's statics.
  static void SetTransport(std::shared_ptr<IWebTransport> transport);
  static std::shared_ptr<IWebTransport> transport();

 private:
  std::string method_ = "GET";
  std::string url_;
  Fields headers_;
  std::string body_;
  int timeout_ = 0;
};

}  // namespace engine
