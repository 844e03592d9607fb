// The backend client: loopback round trips with 100 requests in flight through the typed client over the
// real curl transport, and reading a large "game/init" reply.
#include <benchmark/benchmark.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backend/Api/ApiExt.h"
#include "backend/Records/ServerRecords.h"
#include "engine/core/GameObject.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/Harness.h"

using namespace OrvaneTeam;

namespace {

// A minimal keep-alive HTTP server on loopback, one thread per connection, answering every request with the
// same envelope. (The benchmark links only the game and the engine.)
class LoopbackServer {
 public:
  // The socket is already listening before the accept thread starts and before the constructor
  // returns, so a client that connects straight away waits in the backlog.
  LoopbackServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    // Zero initialisation leaves the port at 0, which asks the system for any free one.
    // getsockname then reads the chosen port back for Root().
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    ::listen(listen_, 256);
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
  }
  // Teardown order matters. Shutting the listener down wakes the blocked accept, and shutting each
  // client socket down wakes its blocked recv, so that the joins can return. The client
  // descriptors are closed only after their threads have ended, so no thread can use a number the
  // system has already handed out again.
  ~LoopbackServer() {
    stopping_ = true;
    ::shutdown(listen_, SHUT_RDWR);
    ::close(listen_);
    // Joined before the lock is taken, because Accept takes the same mutex and could otherwise
    // never finish. After this, clients_ and workers_ no longer grow.
    acceptor_.join();
    std::lock_guard lock(mutex_);
    for (const int fd : clients_) ::shutdown(fd, SHUT_RDWR);
    for (auto& t : workers_) t.join();
    for (const int fd : clients_) ::close(fd);
  }
  std::string Root() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  void Accept() {
    while (!stopping_) {
      const int fd = ::accept(listen_, nullptr, nullptr);
      // accept also fails once the destructor shuts the listener down, which is how the loop
      // normally ends.
      if (fd < 0) return;
      std::lock_guard lock(mutex_);
      clients_.push_back(fd);
      workers_.emplace_back([fd] { Serve(fd); });
    }
  }
  // Static on purpose: a worker touches nothing of the server but its own descriptor, and it
  // leaves closing that to the destructor.
  static void Serve(int fd) {
    static const std::string body = R"({"code":20000,"message":"ok","data":"x"})";
    static const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                     std::to_string(body.size()) + "\r\n\r\n" + body;
    // Bytes received but not yet answered. A request split over two reads is completed here, and
    // two requests in one read get two replies.
    std::string pending;
    char buffer[4096];
    while (true) {
      const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
      // Zero means the connection was shut down, a negative value is an error; both end the
      // worker.
      if (n <= 0) break;
      pending.append(buffer, static_cast<size_t>(n));
      for (size_t end = pending.find("\r\n\r\n"); end != std::string::npos; end = pending.find("\r\n\r\n")) {
        pending.erase(0, end + 4);  // GETs only: no request body
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; a SIGPIPE would
        // by default end the whole process.
        if (::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL) < 0) return;
      }
    }
  }

  int listen_ = -1;
  int port_ = 0;
  // Atomic because the destructor sets it while the accept thread reads it.
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<int> clients_;
  std::vector<std::thread> workers_;
};

// One iteration is a whole batch: 100 requests are started together, then frames run until the
// last one has completed. The server is declared first, so it is destroyed after the harness.
void BM_LoopbackRoundTrips100InFlight(benchmark::State& state) {
  LoopbackServer server;
  engine::testing::Harness h;
  engine::Debug::SetEnabled(false);  // as in a release game: no per-request log output
  engine::CurlTransport::Options options;
  options.pollWaitMs = 1;
  engine::WebRequest::SetTransport(std::make_shared<engine::CurlTransport>(options));
  auto table = std::make_shared<ApiConfigs>();
  table->SetApiRoot(server.Root());
  table->apiConfigs = {{ApiTypes::ShopGetInfo, ApiMethods::GET, "/shop/info", {}, ""}};
  engine::GameObject::Create("Backend")->AddComponent<BackendApiService>(table);
  constexpr int kInFlight = 100;
  long frames = 0;
  for (auto _ : state) {
    std::vector<engine::Task<ApiResponseData<std::string>>> tasks;
    // Reserving the full batch keeps the vector from reallocating and moving tasks that have
    // already started.
    tasks.reserve(kInFlight);
    for (int i = 0; i < kInFlight; ++i) {
      tasks.push_back(ApiExt::SendRequest<std::string>(ApiExt::CreateApiRequest(ApiTypes::ShopGetInfo, std::nullopt, "")));
      tasks.back().Start();
    }
    bool done = false;
    while (!done) {
      h.RunFrames(1);
      ++frames;
      // Assumes the batch is finished until a task says otherwise; after the first unfinished one
      // the rest are not asked in this frame.
      done = true;
      for (auto& t : tasks) done = done && t.IsCompleted();
    }
    for (auto& t : tasks) {
      // 20000 is the code in the body that Serve sends, so any other value means the reply did not
      // come through as sent.
      if (t.Result().code != 20000) state.SkipWithError("a request failed");
    }
  }
  // Items are single requests: 10 iterations count as 1000.
  state.SetItemsProcessed(state.iterations() * kInFlight);
  // For example, 30 frames over 10 batches show as 3.
  state.counters["frames_per_batch"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
  // The transport and the log switch are global, so both are set again for the benchmarks that run
  // later in this process.
  engine::WebRequest::SetTransport(nullptr);
  engine::Debug::SetEnabled(true);
}
// Much of a round trip is spent waiting on sockets and other threads, which the main thread's CPU
// time would not show.
BENCHMARK(BM_LoopbackRoundTrips100InFlight)->Unit(benchmark::kMillisecond)->UseRealTime();

// The remainders vary the items without randomness, so a given count yields the same text each
// time. Item 41 gets sword_1, rarity 1, itemType 5 and level 11.
std::string LargeInitReply(int items) {
  std::string text = R"({"code":20000,"message":"ok","data":{"config":{"items":[)";
  for (int i = 0; i < items; ++i) {
    if (i) text += ',';
    text += R"({"id":"item_)" + std::to_string(i) +
            R"(","userId":"","type":"equipment","amount":1,"configId":"sword_)" + std::to_string(i % 40) +
            R"(","itemRarity":)" + std::to_string(i % 5) + R"(,"name":"Sword of the Long Name )" + std::to_string(i) +
            R"(","icon":"icon_sword","itemType":)" + std::to_string(i % 6) +
            R"(,"mainStats":[{"statType":0,"statValue":12.5},{"statType":7,"statValue":340.0}],)"
            R"("subStats":[{"statType":5,"statValue":0.05},{"statType":6,"statValue":1.5},{"statType":12,"statValue":0.1}],)"
            R"("level":)" + std::to_string(i % 30) + R"(,"isEquipped":false,"heroSlot":null})";
  }
  text += R"(],"stoneConfig":{"blue":{"id":"blue","name":"Blue","description":"d","type":0},)"
          R"("red":{"id":"red","name":"Red","description":"d","type":2}},"shopGuild":{"dailyItems":[)";
  // The 50 shop entries and 20 events are fixed; only the item list grows with the argument.
  for (int i = 0; i < 50; ++i) {
    if (i) text += ',';
    text += R"({"Id":"g)" + std::to_string(i) + R"(","Item":{"configId":"gem","type":0,"amount":5},"maxAmountToBuy":3,"price":100})";
  }
  text += R"(],"weeklyItems":[]}},"eventSystem":[)";
  for (int i = 0; i < 20; ++i) {
    if (i) text += ',';
    // The event's data is itself JSON carried as a string. The raw literal keeps the backslashes,
    // so the inner quotes arrive escaped.
    text += R"({"eventId":"event_sevenday","userId":"u","name":"Login","startAt":"2026-01-01","endAt":"2026-02-01",)"
            R"("data":"{\"dayToClaim\":2,\"claimedDays\":{\"1\":1}}","lastClaimTime":"2026-01-04T00:00:00Z"})";
  }
  text += "]}}";
  return text;
}

// The text is built once before the loop, so only parsing is timed, along with making and
// destroying the reply object.
void BM_ParseLargeInitReply(benchmark::State& state) {
  const std::string text = LargeInitReply(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    MessageInitUserDataCallback reply;
    std::string error;
    if (!engine::json::TryParse(text, reply, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(reply);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
  state.counters["reply_kB"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_ParseLargeInitReply)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
