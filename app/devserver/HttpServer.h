#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

namespace pallowin::devserver {

// The HTTP library's server with limits that keep slow or greedy clients from starving the others: a thread per
// connection up to `maxConnections` (further connections are answered 503 at once), a deadline for each request
// to arrive whole, a cap on the bytes of one request however its body is sent (chunked included), and
// a cheap choice of reply encoding.
// Included by DevServer.cpp only: it carries the HTTP library's header.
class HttpServer : public httplib::Server {
 public:
  struct Limits {
    std::size_t maxConnections = 256;
    std::size_t maxRequestBytes = 4 * 1024 * 1024;  // the body; the request line and headers come on top
    std::chrono::milliseconds readTimeout{5000};     // the longest wait for the next bytes
    std::chrono::milliseconds requestTimeout{10000};  // from the first byte of a request to its last
    std::chrono::milliseconds keepAliveTimeout{5000};
    std::size_t keepAliveMaxCount = 100;
  };

  explicit HttpServer(Limits limits);

  // Binds host:port (0 picks a free port) with a listen queue long enough for a burst of connections; returns
  // the bound port, or -1.
  int Bind(const std::string& host, int port);

  // True when the request being handled on this thread ran over its byte cap.
  static bool RequestTooLarge();
  // Compresses a finished reply with gzip at a fast level when the client accepts gzip, the reply is at least
  // 1 KB and the client is not on loopback; otherwise leaves it as it is. Never brotli.
  static void ChooseEncoding(const httplib::Request& req, httplib::Response& res, bool gzipAccepted);
  // The connections being served now.
  std::size_t ActiveConnections() const { return active_; }

 private:
  bool process_and_close_socket(socket_t sock) override;

  Limits limits_;
  std::atomic<std::size_t> active_{0};
};

}  // namespace pallowin::devserver
