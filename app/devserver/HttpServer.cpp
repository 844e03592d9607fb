#include "devserver/HttpServer.h"

#include <algorithm>
#include <condition_variable>
#include <cerrno>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <zlib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pallowin::devserver {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Request line and headers may take this much on top of the body's cap.
constexpr std::size_t kHeaderAllowance = 64 * 1024;
// How often a connection waiting for its next request checks whether the server stops.
constexpr std::chrono::milliseconds kStopPoll{50};

thread_local bool tRequestTooLarge = false;
// Whether the request being handled on this thread may get a gzip reply (see ChooseEncoding).
thread_local bool tGzipAccepted = false;

// Replies shorter than this go out as they are: compressing them costs more than the bytes it saves.
constexpr std::size_t kCompressFrom = 1024;

bool IsLoopback(const std::string& ip) {
  return ip.starts_with("127.") || ip == "::1" || ip.starts_with("::ffff:127.");
}

// True when an Accept-Encoding list names `coding` (or "*") without a quality of zero.
bool Accepts(std::string_view list, std::string_view coding) {
  while (!list.empty()) {
    const auto comma = list.find(',');
    std::string_view item = list.substr(0, comma);
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    const auto semi = item.find(';');
    std::string_view name = item.substr(0, semi);
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    if (name != coding && name != "*") continue;
    if (semi != std::string_view::npos) {
      std::string params(item.substr(semi + 1));
      params.erase(std::remove_if(params.begin(), params.end(), [](char c) { return c == ' ' || c == '\t'; }),
                   params.end());
      if (params.starts_with("q=0") && params.find_first_not_of("0.", 2) == std::string::npos) continue;
    }
    return true;
  }
  return false;
}

// gzip at zlib's fastest level: most of the saving of a JSON reply for a small part of the time.
bool Gzip(const std::string& in, std::string& out) {
  z_stream zs{};
  if (deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  out.resize(deflateBound(&zs, static_cast<uLong>(in.size())));
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return result == Z_STREAM_END;
}

// Threads are started as connections need them, up to a cap; idle ones stay for the next connection.
class ConnectionPool : public httplib::TaskQueue {
 public:
  explicit ConnectionPool(std::size_t maxThreads) : maxThreads_(maxThreads) {}
  ~ConnectionPool() override { shutdown(); }

  void enqueue(std::function<void()> fn) override {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(fn));
    if (idle_ < jobs_.size() && threads_.size() < maxThreads_) threads_.emplace_back([this] { Work(); });
    wake_.notify_one();
  }

  void shutdown() override {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
  }

 private:
  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      --idle_;
      if (jobs_.empty()) return;  // stopping, with nothing left to serve
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      lock.lock();
    }
  }

  const std::size_t maxThreads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  std::size_t idle_ = 0;
  bool stopping_ = false;
};

int Millis(std::chrono::milliseconds time) {
  return static_cast<int>(std::clamp<long long>(time.count(), 0, 1 << 30));
}

bool Poll(int fd, short events, std::chrono::milliseconds timeout) {
  pollfd entry{fd, events, 0};
  for (;;) {
    const int ready = ::poll(&entry, 1, Millis(timeout));
    if (ready < 0 && errno == EINTR) continue;
    return ready > 0 && (entry.revents & (events | POLLHUP | POLLERR)) != 0;
  }
}

// One connection's socket, with a deadline for each request and a cap on its bytes.
class ConnectionStream : public httplib::Stream {
 public:
  // `listener` turns invalid when the server stops; every wait ends then.
  ConnectionStream(socket_t sock, const HttpServer::Limits& limits, const std::atomic<socket_t>& listener)
      : sock_(sock), limits_(limits), listener_(listener) {}

  // Waits for the next request; false when the client went quiet for the keep-alive time or the server stops.
  bool WaitForRequest() {
    return bufferOffset_ < bufferSize_ || WaitUntil(SteadyClock::now() + limits_.keepAliveTimeout);
  }

  void BeginRequest() {
    deadline_ = SteadyClock::now() + limits_.requestTimeout;
    budget_ = limits_.maxRequestBytes + kHeaderAllowance;
    tRequestTooLarge = false;
    readFailed_ = false;
  }

  // True when a read of this request failed (deadline, cap, closed or broken): the connection is done.
  bool ReadFailed() const { return readFailed_; }

  bool is_readable() const override { return bufferOffset_ < bufferSize_ || WaitReadable(); }

  bool is_writable() const override { return Poll(sock_, POLLOUT, limits_.readTimeout); }

  ssize_t read(char* ptr, size_t size) override {
    if (size == 0) return 0;
    if (bufferOffset_ == bufferSize_) {
      if (budget_ == 0) {
        tRequestTooLarge = true;
        readFailed_ = true;
        return -1;
      }
      // The bytes are usually there already (the request arrives whole): the wait is only asked for when not.
      const std::size_t room = std::min(sizeof buffer_, budget_);
      ssize_t got = ::recv(sock_, buffer_, room, MSG_DONTWAIT);
      if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        got = WaitReadable() ? ::recv(sock_, buffer_, room, 0) : -1;
      if (got <= 0) {
        readFailed_ = true;
        return got;
      }
      budget_ -= static_cast<std::size_t>(got);
      bufferOffset_ = 0;
      bufferSize_ = static_cast<std::size_t>(got);
    }
    const std::size_t n = std::min(size, bufferSize_ - bufferOffset_);
    std::memcpy(ptr, buffer_ + bufferOffset_, n);
    bufferOffset_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    // A reply fits the socket's buffer nearly always: the wait for room is only asked for when it is full.
    const ssize_t sent = ::send(sock_, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return sent;
    if (!is_writable()) return -1;
    return ::send(sock_, ptr, size, MSG_NOSIGNAL);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(::getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Address(::getsockname, ip, port); }
  socket_t socket() const override { return sock_; }

 private:
  bool WaitReadable() const { return WaitUntil(std::min(deadline_, SteadyClock::now() + limits_.readTimeout)); }

  bool WaitUntil(SteadyClock::time_point until) const {
    while (listener_ != INVALID_SOCKET) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - SteadyClock::now());
      if (left.count() <= 0) return false;
      if (Poll(sock_, POLLIN, std::min(left, kStopPoll))) return true;
    }
    return false;
  }

  template <typename Lookup>
  void Address(Lookup lookup, std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ip.clear();
    port = -1;
    if (lookup(sock_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
      const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
      ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
      port = ntohs(v4->sin_port);
    } else if (address.ss_family == AF_INET6) {
      const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
      ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
      port = ntohs(v6->sin6_port);
    }
    ip = text;
  }

  socket_t sock_;
  const HttpServer::Limits& limits_;
  const std::atomic<socket_t>& listener_;
  SteadyClock::time_point deadline_ = SteadyClock::now();
  std::size_t budget_ = 0;
  bool readFailed_ = false;
  char buffer_[4096];
  std::size_t bufferOffset_ = 0;
  std::size_t bufferSize_ = 0;
};

void CloseSocket(socket_t sock) {
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
}

}  // namespace

HttpServer::HttpServer(Limits limits) : limits_(limits) {
  // Room for the connections allowed plus a few more, so that the ones over the limit are refused at once.
  new_task_queue = [max = limits_.maxConnections + 8] { return new ConnectionPool(max); };
  // Not the library's default, which adds SO_REUSEPORT: a second server on a port in use must fail to bind.
  set_socket_options([](socket_t sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  set_payload_max_length(limits_.maxRequestBytes);
  // The library would answer every client that offers brotli with brotli at its highest quality, which costs
  // many times the work of the reply itself. The encoding is ours to choose: the offer is taken off the request
  // before the library sees it (the request is the library's own non-const object, handed over as const), and
  // the reply is compressed, or not, once it is complete.
  set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
    tGzipAccepted = false;
    auto& headers = const_cast<httplib::Headers&>(req.headers);
    const auto offers = headers.equal_range("Accept-Encoding");
    for (auto it = offers.first; it != offers.second; ++it) tGzipAccepted = tGzipAccepted || Accepts(it->second, "gzip");
    headers.erase(offers.first, offers.second);
    return HandlerResponse::Unhandled;
  });
  set_post_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    ChooseEncoding(req, res, std::exchange(tGzipAccepted, false));
  });
}

void HttpServer::ChooseEncoding(const httplib::Request& req, httplib::Response& res, bool gzipAccepted) {
  // On loopback the bytes cost nothing; small replies are not worth the work anywhere.
  if (!gzipAccepted || IsLoopback(req.remote_addr) || res.body.size() < kCompressFrom || req.method == "HEAD" ||
      res.has_header("Content-Encoding")) {
    return;
  }
  std::string packed;
  if (!Gzip(res.body, packed) || packed.size() >= res.body.size()) return;
  res.body.swap(packed);
  res.set_header("Content-Encoding", "gzip");
  res.headers.erase("Content-Length");
  res.set_header("Content-Length", std::to_string(res.body.size()));
}

int HttpServer::Bind(const std::string& host, int port) {
  const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
  // The library listens with a queue of 5; connections beyond it wait for the client's SYN to be resent.
  if (bound > 0) ::listen(svr_sock_, SOMAXCONN);
  return bound;
}

bool HttpServer::RequestTooLarge() { return tRequestTooLarge; }

bool HttpServer::process_and_close_socket(socket_t sock) {
  struct Count {
    std::atomic<std::size_t>& active;
    std::size_t now;
    explicit Count(std::atomic<std::size_t>& a) : active(a), now(++a) {}
    ~Count() { --active; }
  } count(active_);
  // The client's address without its port: what one client cannot change per connection.
  std::string address;
  {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    char text[INET6_ADDRSTRLEN] = {};
    if (::getpeername(sock, reinterpret_cast<sockaddr*>(&peer), &length) == 0) {
      if (peer.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&peer)->sin_addr, text, sizeof text);
      else if (peer.ss_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&peer)->sin6_addr, text, sizeof text);
    }
    address = text;
  }
  struct AddressCount {
    HttpServer& server;
    const std::string& address;
    std::size_t now;
    AddressCount(HttpServer& s, const std::string& a) : server(s), address(a) {
      std::lock_guard lock(server.perAddressMutex_);
      now = ++server.perAddress_[address];
    }
    ~AddressCount() {
      std::lock_guard lock(server.perAddressMutex_);
      if (--server.perAddress_[address] == 0) server.perAddress_.erase(address);
    }
  } perAddress(*this, address);
  if (count.now > limits_.maxConnections || perAddress.now > limits_.maxConnectionsPerAddress) {
    const std::string body = R"({"code":50003,"message":"Too many connections","data":null})";
    const std::string reply =
        "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nConnection: close\r\n"
        "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    if (Poll(sock, POLLOUT, limits_.readTimeout)) (void)::send(sock, reply.data(), reply.size(), MSG_NOSIGNAL);
    CloseSocket(sock);
    return false;
  }

  // A reply goes out in two writes (head, body); without this the body waits for the client's delayed ACK.
  int yes = 1;
  ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  ConnectionStream stream(sock, limits_, svr_sock_);
  bool served = false;
  for (std::size_t left = limits_.keepAliveMaxCount; left > 0 && stream.WaitForRequest(); --left) {
    stream.BeginRequest();
    bool closed = false;
    served = process_request(stream, left == 1, closed, nullptr);
    if (!served || closed || stream.ReadFailed()) break;
  }
  if (tRequestTooLarge) {
    // Let the client read the refusal before the close: unread bytes would turn the close into a reset.
    ::shutdown(sock, SHUT_WR);
    const auto until = SteadyClock::now() + std::chrono::seconds(1);
    char sink[16384];
    while (SteadyClock::now() < until && Poll(sock, POLLIN, std::chrono::milliseconds(100)) &&
           ::recv(sock, sink, sizeof sink, 0) > 0) {
    }
  }
  CloseSocket(sock);
  return served;
}

}  // namespace pallowin::devserver
