// The stand-in server under bad input and load: every reply stays an envelope, the state stays savable and
// no client can take the server from the others.
#include "devserver/DevServer.h"
#include "devserver/SessionStore.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/wait.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using pallowin::devserver::DevServer;
using pallowin::devserver::DevServerError;
using pallowin::devserver::DevServerOptions;
using pallowin::devserver::RecordedRequest;
using pallowin::devserver::ServerReply;
using namespace std::chrono_literals;

// The clock ticks in the name keep a new run from picking up the state file of an earlier one.
std::filesystem::path TempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("devserver_abuse_" + name + "_" +
              std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(dir);
  return dir;
}

// Read as binary, so the bytes compare exactly. A file that cannot be opened gives an empty
// string, which then fails as JSON in the caller.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Counts pieces and not bytes: 31 times a two-byte character is 62 bytes.
std::string Repeat(std::string_view piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// A raw TCP connection to the server, for what a well-behaved client never sends.
class RawConnection {
 public:
  // From `from`, another loopback address when given: the server counts connections per client address.
  explicit RawConnection(int port, const char* from = nullptr) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    // Binding before connecting fixes the source address. The local port stays zero, so the system
    // still chooses it.
    if (from != nullptr) {
      sockaddr_in local{};
      local.sin_family = AF_INET;
      ::inet_pton(AF_INET, from, &local.sin_addr);
      (void)::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    // Kept as a flag because a constructor cannot use ASSERT; tests check it through connected().
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawConnection() { ::close(fd_); }
  // A copy would close the same descriptor twice.
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return connected_; }

  // Sends `text` while reading whatever the server answers, until the server closes, everything is sent and
  // answered, or `timeout` passes with nothing moving. Returns what was read.
  std::string Exchange(const std::string& text, std::chrono::milliseconds timeout = 5000ms) {
    std::size_t sent = 0;
    std::string got;
    for (;;) {
      // Asks for writability only while there is text left. Otherwise an idle but writable socket
      // would wake poll at once, again and again, and the time-out would never count.
      pollfd entry{fd_, static_cast<short>(POLLIN | (sent < text.size() ? POLLOUT : 0)), 0};
      // The time-out covers one wait and starts afresh whenever something moves, so a long upload
      // may take longer than it in total.
      if (::poll(&entry, 1, static_cast<int>(timeout.count())) <= 0) break;
      // Reading comes before sending. A server that refuses a large body early is heard at once,
      // and the two sides cannot block each other with full buffers.
      if (entry.revents & (POLLIN | POLLHUP | POLLERR)) {
        char buffer[65536];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        // Zero means the server closed and a negative value an error such as a reset. Either way,
        // what was read so far is returned.
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      if (entry.revents & POLLOUT) {
        // MSG_NOSIGNAL turns a send to a closed connection into an error; without it SIGPIPE would
        // end the whole test program.
        const ssize_t n = ::send(fd_, text.data() + sent, std::min<std::size_t>(text.size() - sent, 65536),
                                 MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
    }
    return got;
  }

  // A single send whose result is ignored: the callers pass short lines, and some expect the
  // server to have hung up already.
  void Send(const std::string& text) { (void)::send(fd_, text.data(), text.size(), MSG_NOSIGNAL); }

  // True when the server closed the connection within `timeout`, whatever it answered before.
  bool ClosedWithin(std::chrono::milliseconds timeout) {
    // The end is fixed up front, so bytes that keep arriving do not extend the wait.
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      pollfd entry{fd_, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0) return false;
      char buffer[4096];
      // A reset counts as closed as well as an orderly end. Received bytes are thrown away and the
      // loop goes on.
      if (::recv(fd_, buffer, sizeof buffer, 0) <= 0) return true;
    }
  }

 private:
  int fd_;
  bool connected_ = false;
};

// Gives each test a server of its own on a free port, with its state file in a directory of its
// own. Call() goes straight into the request handler; tests about sockets use port_ with
// RawConnection or an HTTP client.
class DevServerAbuseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    DevServerOptions options;
    options.statePath = dir_ / "state.json";
    Restart(options);
  }
  void TearDown() override {
    if (server_) EXPECT_NO_THROW(server_->Stop());
    std::filesystem::remove_all(dir_);
  }

  // The old server is stopped before the new one is made. The port changes, so connections must be
  // opened afterwards, and options built afresh in a test have no state file unless it sets one.
  void Restart(DevServerOptions options) {
    if (server_) server_->Stop();
    server_ = std::make_unique<DevServer>(std::move(options));
    port_ = server_->Start(0);
  }

  // Hands a request to the server without a socket, so bytes that an HTTP client would refuse or
  // re-encode arrive as written. An empty content type leaves that header out, and an empty token_
  // leaves out the authorization.
  ServerReply Call(const std::string& method, const std::string& path, const std::string& body = "",
                   const std::string& contentType = "application/json", const std::string& query = "",
                   std::vector<std::pair<std::string, std::string>> headers = {}) {
    RecordedRequest request;
    request.method = method;
    request.path = path;
    request.query = query;
    request.body = body;
    request.headers = std::move(headers);
    if (!contentType.empty()) request.headers.emplace_back("Content-Type", contentType);
    if (!token_.empty()) request.headers.emplace_back("Authorization", "Bearer " + token_);
    return server_->HandleRequest(request);
  }

  // The envelope's code, or -1 when the reply is not an envelope.
  static int Code(const ServerReply& reply) {
    // Parsing without exceptions gives a discarded value for broken JSON, which is not an object
    // and so ends as -1.
    const json body = json::parse(reply.body, nullptr, false);
    return body.is_object() && body.contains("code") && body["code"].is_number_integer() ? body["code"].get<int>()
                                                                                        : -1;
  }

  // Returns the access token without storing it, so a test decides when token_ changes. Because
  // the sign-in code is the same each time, repeated calls add sessions to one account.
  std::string Login() {
    const ServerReply reply = Call("POST", "/api/pallowin/auth/google", R"({"serverAuthCode":"code"})");
    EXPECT_EQ(Code(reply), 20000) << reply.body;
    const json body = json::parse(reply.body, nullptr, false);
    return body.is_object() && body["data"].is_object() ? body["data"].value("accessToken", "") : "";
  }

  // The dev player's display name, or that of the player `account` ("user:<name>") registered.
  json DisplayName(const std::string& account = "") {
    // Reads the live state rather than the saved file, so it also works when no state path is set.
    const json state = json::parse(server_->StateJson());
    if (account.empty()) return state["player"]["profile"]["displayName"];
    for (const json& entry : state["players"])
      if (entry["account"] == account) return entry["player"]["profile"]["displayName"];
    return nullptr;
  }

  std::filesystem::path dir_;
  std::unique_ptr<DevServer> server_;
  int port_ = 0;
  std::string token_;
};

TEST_F(DevServerAbuseTest, DisplayNamesAreCutByCharactersAndTheStateStaysSavable) {
  const std::string e = "\xC3\xA9";  // é, two bytes
  // 41 characters in 81 bytes: a cut by bytes at 32 splits an "é".
  ServerReply reply = Call("POST", "/api/pallowin/auth/register",
                           json{{"username", "momo"}, {"password", "pw"}, {"displayName", "a" + Repeat(e, 40)}}.dump());
  ASSERT_EQ(Code(reply), 20000) << reply.body;
  // One "a" and 31 two-byte characters make 32 characters in 63 bytes.
  EXPECT_EQ(DisplayName("user:momo"), "a" + Repeat(e, 31));

  token_ = Login();
  reply = Call("POST", "/api/pallowin/user/update-display-name", json{{"stringRequest", Repeat(e, 32)}}.dump());
  EXPECT_EQ(Code(reply), 20000) << "32 characters are allowed, whatever their bytes";
  // Registration shortens a long name, while renaming refuses it: 33 characters give an error and
  // the 32-character name set just before must remain.
  reply = Call("POST", "/api/pallowin/user/update-display-name", json{{"stringRequest", Repeat(e, 33)}}.dump());
  EXPECT_EQ(Code(reply), 40000);
  EXPECT_EQ(DisplayName(), Repeat(e, 32));

  // The file is read while the server is still running, so the rename must already have been saved
  // and not be left for the shutdown.
  const json saved = json::parse(ReadFile(dir_ / "state.json"));
  EXPECT_EQ(saved["player"]["profile"]["displayName"], Repeat(e, 32));
}

TEST_F(DevServerAbuseTest, IllFormedUtf8IsRefusedWithTheEnvelopeAndNothingIsStored) {
  token_ = Login();
  // Taken after the sign-in, because that adds a session and would change the state by itself.
  const std::string before = server_->StateJson();
  struct Case {
    const char* what;
    std::string method, path, body, contentType, query;
  };
  // The cases differ in where the bytes enter and in what is wrong with them. For instance, %C3 is
  // a lead byte with nothing after it, ED A0 80 encodes a surrogate, and C0 AF is an overlong form
  // of a slash.
  const Case cases[] = {
      {"form field", "POST", "/api/pallowin/user/update-display-name", "stringRequest=%FF%FEname",
       "application/x-www-form-urlencoded", ""},
      {"query field", "POST", "/api/pallowin/user/update-display-name", "", "", "stringRequest=ab%C3"},
      {"raw form bytes", "POST", "/api/pallowin/auth/register", "username=\xFFx&password=p",
       "application/x-www-form-urlencoded", ""},
      {"unknown path", "GET", "/api/\xF0\x28\x8C\x28", "", "", ""},
      {"surrogate in a path", "GET", "/api/\xED\xA0\x80", "", "", ""},
      {"JSON string", "POST", "/api/pallowin/user/update-display-name", "{\"stringRequest\":\"\xC0\xAF\"}",
       "application/json", ""},
  };
  for (const auto& c : cases) {
    const ServerReply reply = Call(c.method, c.path, c.body, c.contentType, c.query);
    EXPECT_EQ(Code(reply), 40000) << c.what << ": " << reply.body;
    // The refusal must itself be valid JSON, which it would not be if it repeated the offending
    // bytes.
    EXPECT_TRUE(json::accept(reply.body)) << c.what;
  }
  // Compares the whole state text, so a partial change anywhere would show.
  EXPECT_EQ(server_->StateJson(), before);
  // Without a token the next call goes out as a fresh sign-in.
  token_.clear();
  EXPECT_EQ(Code(Call("POST", "/api/pallowin/auth/google", R"({"serverAuthCode":"code"})")), 20000)
      << "the sign-in still works";
  // Stopped here so that the file is checked after shutdown. TearDown stops the server again, so a
  // second Stop must do no harm.
  EXPECT_NO_THROW(server_->Stop());
  EXPECT_TRUE(json::accept(ReadFile(dir_ / "state.json")));
}

TEST_F(DevServerAbuseTest, DeeplyNestedBodiesAreRefusedBeforeTheyAreBuilt) {
  // The bodies are properly closed, so it is their depth and not a syntax error that gets them
  // refused.
  const std::string deepArray = Repeat("[", 100000) + Repeat("]", 100000);
  const std::string deepObject = "[" + Repeat(R"({"a":)", 5000) + "1" + Repeat("}", 5000) + "]";
  // The third body never closes its brackets and is exactly 4 << 20 bytes long, so the depth has
  // to be noticed from the opening brackets alone.
  for (const std::string& body : {deepArray, deepObject, Repeat("[", 4 << 20)}) {
    const ServerReply reply = Call("POST", "/api/event/Event/post-events", body);
    EXPECT_EQ(Code(reply), 40000) << reply.body.substr(0, 200);
  }
  // Brackets inside strings do not count.
  const std::string quoted = json::array({{{"eventName", Repeat("[", 1000)}}}).dump();
  EXPECT_EQ(Code(Call("POST", "/api/event/Event/post-events", quoted)), 20000);
  const std::string nested = Repeat("[", 20) + Repeat("]", 20);
  EXPECT_EQ(Code(Call("POST", "/api/event/Event/post-events", nested)), 20000) << "ordinary nesting is fine";
}

TEST_F(DevServerAbuseTest, RequestLogIsARingOfRecentRequestsWithCutBodies) {
  // Each repeated piece is 18 bytes, so the body is about 1.8 MB: far over what the log keeps, but
  // under the server's size limit.
  const std::string big = "[" + Repeat(R"({"eventName":"x"},)", 100000) + R"({"eventName":"last"}])";
  // The big body goes last. Of the 1100 requests the log keeps the newest 1000, so its front is
  // request 100, which has the small body, and its back is request 1099.
  for (int i = 0; i < 1100; ++i) Call("POST", "/api/event/Event/post-events", i == 1099 ? big : "[]");
  const auto log = server_->Requests();
  ASSERT_EQ(log.size(), 1000u);
  EXPECT_LE(log.back().body.size(), 4096u);
  // The kept part must be a prefix of what was sent.
  EXPECT_EQ(log.back().body, big.substr(0, log.back().body.size()));
  EXPECT_EQ(log.front().body, "[]");
  EXPECT_EQ(server_->RequestsTo("api/event/Event/post-events").size(), 1000u);
}

TEST_F(DevServerAbuseTest, SessionsAreCappedPerAccountAndTheOldestOfThatAccountGoFirst) {
  const std::string first = Login();
  std::string last;
  // With the first one this makes 101 sign-ins to the same account, enough to push the first
  // session out.
  for (int i = 0; i < 100; ++i) last = Login();
  token_ = first;
  // The evicted session answers with the same code as an expired token.
  EXPECT_EQ(Code(Call("GET", "/api/pallowin/inventory", "", "")), 40012);
  token_ = last;
  EXPECT_EQ(Code(Call("GET", "/api/pallowin/inventory", "", "")), 20000);
  const json state = json::parse(ReadFile(dir_ / "state.json"));
  // An exact match: the surplus sessions are gone from the saved file too, not merely refused.
  EXPECT_EQ(state["sessions"].size(), pallowin::devserver::SessionStore::kMaxSessionsPerAccount);
  EXPECT_EQ(ReadFile(dir_ / "state.json").find('\n'), std::string::npos) << "the state is written compactly";
}

TEST_F(DevServerAbuseTest, WhileASignInHashesItsPasswordOtherRequestsAreAnswered) {
  token_ = Login();
  // The two promises form a handshake. The first tells the test that the hash has begun, and the
  // second holds the hash there until the test lets go.
  std::promise<void> hashing;
  std::future<void> hashingStarted = hashing.get_future();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  // Runs on the thread of the sign-in. A promise can be fulfilled once, so just one password may
  // be hashed while this hook is installed.
  server_->OnPasswordHash([&] {
    hashing.set_value();
    released.wait();
  });
  auto login = std::async(std::launch::async, [&] {
    return Call("POST", "/api/pallowin/auth/login", json{{"username", "nobody"}, {"password", "pw"}}.dump());
  });
  hashingStarted.wait();
  // The sign-in now stands in its hash; a request that needs the state lock must still be answered.
  auto other = std::async(std::launch::async, [&] { return Call("GET", "/api/pallowin/inventory", "", ""); });
  const bool answered = other.wait_for(10s) == std::future_status::ready;
  // Released before anything is checked. If the other request were stuck behind the hash, waiting
  // for it first would hang the test instead of failing it.
  release.set_value();
  EXPECT_TRUE(answered) << "the hash held the state lock";
  EXPECT_EQ(Code(other.get()), 20000);
  // The hook ran although nobody registered this name, so an unknown user costs a hash as well and
  // then gets the usual refusal.
  EXPECT_EQ(Code(login.get()), 40001);
  // The hook refers to local promises, so it is removed before they go out of scope.
  server_->OnPasswordHash(nullptr);
}

TEST_F(DevServerAbuseTest, OthersSignInsNeverEndASessionAndARegistrationNeverRenamesThePlayer) {
  ASSERT_EQ(Code(Call("POST", "/api/pallowin/auth/register",
                      json{{"username", "alice"}, {"password", "pw"}, {"displayName", "Alice"}}.dump())),
            20000);
  const ServerReply login = Call("POST", "/api/pallowin/auth/login", json{{"username", "alice"}, {"password", "pw"}}.dump());
  ASSERT_EQ(Code(login), 20000);
  const std::string alice = json::parse(login.body)["data"]["accessToken"];
  // As many sign-ins as pushed out the oldest session in the cap test, but under codes that do not
  // belong to alice, so hers must survive.
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(Code(Call("POST", "/api/pallowin/auth/google",
                        json{{"serverAuthCode", "someone-" + std::to_string(i)}}.dump())),
              20000);
  }
  ASSERT_EQ(Code(Call("POST", "/api/pallowin/auth/register",
                      json{{"username", "bob"}, {"password", "pw"}, {"displayName", "Bob"}}.dump())),
            20000);
  // Uses the token from before all the other sign-ins.
  token_ = alice;
  EXPECT_EQ(Code(Call("GET", "/api/pallowin/inventory", "", "")), 20000) << "alice's session outlived them all";
  EXPECT_EQ(DisplayName("user:alice"), "Alice");
  EXPECT_EQ(DisplayName("user:bob"), "Bob");
  // Registering alice and bob creates separate players and leaves the default one alone.
  EXPECT_EQ(DisplayName(), "Player") << "the dev player keeps its name";
}

TEST_F(DevServerAbuseTest, ContentTypeIsJsonOnlyForTheJsonMediaType) {
  // Letter case and parameters after the semicolon do not matter. The word "json" elsewhere in the
  // value is not enough, so those bodies are not read as JSON and the sign-in fails.
  const struct {
    const char* contentType;
    int code;
  } cases[] = {
      {"application/json", 20000},        {"application/json; charset=utf-8", 20000},
      {"Application/JSON", 20000},        {"text/plain; note=json", 40001},
      {"application/jsonp", 40001},       {"application/x-json-ish", 40001},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Code(Call("POST", "/api/pallowin/auth/google", R"({"serverAuthCode":"code"})", c.contentType)), c.code)
        << c.contentType;
  }
}

TEST_F(DevServerAbuseTest, TwoContentLengthHeadersAreRefused) {
  // The two headers agree, and 25 is the true length of the body. Their names differ in letter
  // case alone, so they must be recognised as the same header and refused even without a conflict.
  const ServerReply reply = Call("POST", "/api/pallowin/auth/google", R"({"serverAuthCode":"code"})",
                                 "application/json", "", {{"Content-Length", "25"}, {"content-length", "25"}});
  EXPECT_EQ(reply.status, 400);
  EXPECT_EQ(Code(reply), 40000);

  RawConnection raw(port_);
  ASSERT_TRUE(raw.connected());
  // Here the lengths disagree. The request is written by hand because it has to reach the server's
  // own parser over a socket.
  const std::string answer = raw.Exchange(
      "POST /api/pallowin/auth/google HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
      "Content-Length: 25\r\nContent-Length: 5\r\nConnection: close\r\n\r\n{\"serverAuthCode\":\"code\"}");
  EXPECT_EQ(answer.rfind("HTTP/1.1 400", 0), 0u) << answer;
}

TEST_F(DevServerAbuseTest, BodiesOverFourMegabytesAreRefusedHoweverTheyAreSent) {
  // 65536 bytes is 10000 in hexadecimal, which is the chunk size written in front of each piece
  // below. Eighty of them make 5,242,880 bytes, over the limit of 4,194,304.
  const std::string chunk = Repeat("x", 65536);
  std::string chunked;
  for (int i = 0; i < 80; ++i) chunked += "10000\r\n" + chunk + "\r\n";  // 5 MB
  chunked += "0\r\n\r\n";
  {
    RawConnection raw(port_);
    ASSERT_TRUE(raw.connected());
    // A chunked body announces no total, so the server has to count as it reads. Exchange listens
    // while it sends and so catches a refusal that comes before the end.
    const std::string answer =
        raw.Exchange("POST /api/event/Event/post-events HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                     "Transfer-Encoding: chunked\r\n\r\n" + chunked);
    EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer.substr(0, 200);
    EXPECT_NE(answer.find("\"code\":40000"), std::string::npos) << "the refusal is an envelope";
  }
  RawConnection raw(port_);
  ASSERT_TRUE(raw.connected());
  // Here the declared length is already over the limit.
  const std::string answer = raw.Exchange(
      "POST /api/event/Event/post-events HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
      "Content-Length: 5000000\r\n\r\n" + Repeat("x", 5000000));
  EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer.substr(0, 200);

  // The spaces make the body valid JSON apart from its size, so the 413 can come only from the
  // limit.
  EXPECT_EQ(Call("POST", "/api/event/Event/post-events", Repeat(" ", (4 << 20) + 1) + "[]").status, 413)
      << "the socket-free entry holds the same limit";

  // A body just under the limit still arrives.
  httplib::Client client("127.0.0.1", port_);
  // 200,000 pieces of 18 bytes plus the ending give 3,600,019 bytes.
  const std::string body = "[" + Repeat(R"({"eventName":"x"},)", 200000) + R"({"eventName":"x"}])";
  ASSERT_LT(body.size(), 4u << 20);
  const auto res = client.Post("/api/event/Event/post-events", body, "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(json::parse(res->body)["code"], 20000);
}

TEST_F(DevServerAbuseTest, SlowClientsDoNotStarveTheOthers) {
  // The slow clients come from another loopback address, so they do not use up the share of the
  // client that signs in below.
  std::vector<std::unique_ptr<RawConnection>> stalled;
  for (int i = 0; i < 64; ++i) {
    stalled.push_back(std::make_unique<RawConnection>(port_, "127.0.0.3"));
    // The blank line that would end the headers is missing, so the server is left waiting for the
    // rest.
    stalled.back()->Send("POST /api/pallowin/auth/google HTTP/1.1\r\nHost: x\r\n");
  }
  httplib::Client client("127.0.0.1", port_);
  // Short limits make starvation show up as a missing result within seconds.
  client.set_connection_timeout(2, 0);
  client.set_read_timeout(2, 0);
  const auto res = client.Post("/api/pallowin/auth/google", R"({"serverAuthCode":"code"})", "application/json");
  ASSERT_TRUE(res) << "a sign-in is answered while slow clients hold connections";
  EXPECT_EQ(json::parse(res->body)["code"], 20000);
}

TEST_F(DevServerAbuseTest, ARequestMustArriveWithinItsDeadlineAndConnectionsAreCapped) {
  DevServerOptions options;
  options.requestTimeout = 300ms;
  options.maxConnections = 4;
  Restart(options);

  // One header line every 50 ms keeps every single read short, but not the request.
  RawConnection drip(port_);
  drip.Send("GET /api/pallowin/game/init HTTP/1.1\r\n");
  bool closed = false;
  // At most 60 waits of 50 ms, about three seconds or ten times the deadline. A limit that
  // restarted with every read would never fire here.
  for (int i = 0; i < 60 && !closed; ++i) {
    // Doubles as the pause between two header lines.
    closed = drip.ClosedWithin(50ms);
    if (!closed) drip.Send("X-Slow-" + std::to_string(i) + ": 1\r\n");
  }
  EXPECT_TRUE(closed) << "the server drops a request that takes longer than its deadline";

  // A longer deadline for the cap, so the held connections cannot time out before the extra one arrives on a
  // loaded machine.
  options.requestTimeout = 1500ms;
  Restart(options);
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 4; ++i) {
    held.push_back(std::make_unique<RawConnection>(port_));
    // An unfinished request keeps its connection occupied until the deadline.
    held.back()->Send("GET / HTTP/1.1\r\n");
  }
  // The extra one must come after the server has taken all four, or it is one of them.
  for (int i = 0; i < 200 && server_->ActiveConnections() < 4; ++i) held.front()->ClosedWithin(5ms);
  // The wait above lasts up to 200 times 5 ms, about one second, which stays below the 1500 ms
  // deadline of the held connections.
  ASSERT_EQ(server_->ActiveConnections(), 4u);
  RawConnection extra(port_);
  // Nothing is sent: the refusal comes on connecting, without waiting for a request.
  const std::string answer = extra.Exchange("", 2000ms);
  EXPECT_EQ(answer.rfind("HTTP/1.1 503", 0), 0u) << answer;
  // Once the held connections run out of time, the server takes new ones again.
  for (auto& connection : held) EXPECT_TRUE(connection->ClosedWithin(3000ms));
  httplib::Client client("127.0.0.1", port_);
  const auto res = client.Post("/api/pallowin/auth/google", R"({"serverAuthCode":"code"})", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(json::parse(res->body)["code"], 20000);
}

TEST_F(DevServerAbuseTest, OneClientAddressCannotHoldEveryConnection) {
  DevServerOptions options;
  options.requestTimeout = 5000ms;  // the held connections must outlive a loaded machine's pauses
  options.maxConnections = 8;
  // Three per address out of eight in all, so the fourth connection is refused while five places
  // are still free. That separates this limit from the overall one.
  options.maxConnectionsPerAddress = 3;
  Restart(options);
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 3; ++i) {
    held.push_back(std::make_unique<RawConnection>(port_));
    held.back()->Send("GET / HTTP/1.1\r\n");
  }
  for (int i = 0; i < 200 && server_->ActiveConnections() < 3; ++i) held.front()->ClosedWithin(5ms);
  ASSERT_EQ(server_->ActiveConnections(), 3u);
  RawConnection extra(port_);
  const std::string answer = extra.Exchange("", 2000ms);
  EXPECT_EQ(answer.rfind("HTTP/1.1 503", 0), 0u) << answer;

  // Another address on the loopback still gets in.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, so only the source address is fixed and the system picks the rest.
  sockaddr_in local{};
  local.sin_family = AF_INET;
  ::inet_pton(AF_INET, "127.0.0.2", &local.sin_addr);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
  sockaddr_in remote{};
  remote.sin_family = AF_INET;
  remote.sin_port = htons(static_cast<std::uint16_t>(port_));
  ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote), 0);
  const std::string body = R"({"serverAuthCode":"code"})";
  // Asking for the connection to be closed lets the read loop below end when the server hangs up.
  const std::string request = "POST /api/pallowin/auth/google HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                              "Connection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
  std::string reply;
  char buffer[4096];
  for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  // The three held connections are still open at this point, so the place was free for this
  // address and not given up by the other.
  EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
}

TEST_F(DevServerAbuseTest, APortInUseIsAnErrorThatSaysSo) {
  DevServerOptions options;
  DevServer second(options);
  try {
    // The fixture's server is still listening on this port.
    second.Start(port_);
    FAIL() << "a second server started on port " << port_;
  } catch (const DevServerError& error) {
    EXPECT_NE(std::string(error.what()).find("in use"), std::string::npos) << error.what();
  }
  // A failed start must not leave the server counted as running.
  EXPECT_FALSE(second.IsRunning());
}

}  // namespace

namespace {

// The standalone server built beside this test binary (build/<preset>/tests/ and build/<preset>/app/devserver/).
std::filesystem::path StandaloneServer() {
  // The link under /proc names the running test binary on Linux. Going up twice leads from the
  // binary through tests/ to the preset's build directory.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "devserver" /
         "pallowin-devserver";
}

}  // namespace

TEST(DevServerProcessTest, ASigtermSavesTheStateEvenAfterHostileInput) {
  const auto server = StandaloneServer();
  if (!std::filesystem::exists(server)) GTEST_SKIP() << "no standalone server at " << server;
  const auto dir = TempDir("sigterm");
  const auto state = dir / "state.json";
  // The child's standard output comes back through this pipe. With port 0 its banner is how the
  // test learns the port.
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    ::execl(server.c_str(), server.c_str(), "--port", "0", "--quiet", "--state", state.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  // Read byte by byte, stopping at the first line end. The parent has closed its own write end, so
  // a child that dies early ends the loop instead of blocking it.
  std::string banner;
  char c = 0;
  while (banner.find('\n') == std::string::npos && ::read(out[0], &c, 1) == 1) banner += c;
  ::close(out[0]);
  // Searching backwards from " (base" finds the colon in front of the port and not an earlier one
  // in the address.
  const auto colon = banner.rfind(':', banner.find(" (base"));
  ASSERT_NE(colon, std::string::npos) << banner;
  const int port = std::stoi(banner.substr(colon + 1));

  httplib::Client client("127.0.0.1", port);
  // 41 characters in 81 bytes, the same name that a cut by bytes would split in the middle of a
  // character.
  const std::string cut = "a" + Repeat("\xC3\xA9", 40);
  const json account = {{"username", "momo"}, {"password", "pw"}, {"displayName", cut}};
  auto res = client.Post("/api/pallowin/auth/register", account.dump(), "application/json");
  ASSERT_TRUE(res);
  res = client.Post("/api/pallowin/auth/google", R"({"serverAuthCode":"code"})", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);

  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // Exiting normally with 0 shows that the signal was handled; the default action would report the
  // process as killed by SIGTERM. The file is read after this wait, when the process can no longer
  // be writing it.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << status;
  const json saved = json::parse(ReadFile(state), nullptr, false);
  ASSERT_TRUE(saved.is_object());
  // The registered player is the sole entry, though there was a second sign-in: the default player
  // is stored apart from this list.
  ASSERT_EQ(saved["players"].size(), 1u);
  EXPECT_EQ(saved["players"][0]["player"]["profile"]["displayName"], "a" + Repeat("\xC3\xA9", 31));
  EXPECT_EQ(saved["accounts"].size(), 1u);
  std::filesystem::remove_all(dir);
}
