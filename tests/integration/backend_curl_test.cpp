// The real curl transport against servers on loopback: a small test server here, and the stand-in game
// server. Frames are stepped until each request completes; the test body never sleeps.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "backend/Api/ApiExt.h"
#include "backend/DB/DBHandler.h"
#include "backend/Records/PathTableRecords.h"
#include "backend/Records/ServerRecords.h"
#include "backend/Records/ShopRecords.h"
#include "devserver/DevServer.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/Harness.h"
#include "stand_in_game.h"

using namespace OrvaneTeam;

namespace {

// A loopback HTTP server on its own thread, on a free port.
class EchoServer {
 public:
  // Routes are registered before the accept thread starts, so no request can meet a half-filled
  // table. The handlers put what they received into the reply, which lets a test check the request
  // from the client's side.
  EchoServer() {
    server_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      // The target is the request line's path and query as sent, so escapes such as %20 show up
      // undecoded.
      res.set_content("GET " + req.target + " auth=" + req.get_header_value("Authorization"), "text/plain");
    });
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("POST " + req.get_header_value("Content-Type") + " " + req.body, "text/plain");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Up to 300 naps of 10 ms make about three seconds, well past the one-second time-out under
      // test. The flag ends the wait early when the server is being destroyed.
      for (int i = 0; i < 300 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content("late", "text/plain");
    });
    server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content(R"({"code":50000,"message":"Server exploded","data":null})", "application/json");
    });
    server_.Post("/typed", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(R"({"code":20000,"message":"ok","data":")" + std::to_string(req.body.size()) + "\"}",
                      "application/json");
    });
    // One worker per kept-alive connection, so many requests in flight do not queue behind each other.
    server_.new_task_queue = [] { return new httplib::ThreadPool(32); };
    // Binding here rather than on the thread means the port is known, and Url() usable, as soon as
    // the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the accept loop has started would be missed: wait for it to run.
    while (!server_.is_running()) std::this_thread::yield();
  }
  // The order matters: the flag frees a handler still napping in /slow, stop() then ends the
  // accept loop, and join() waits for the thread. Destroying a thread that is still joinable would
  // terminate the program.
  ~EchoServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int port() const { return port_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  // Written by the destructing thread while a worker may be reading it, hence atomic.
  std::atomic<bool> stopping_{false};
  int port_ = 0;
};

// A loopback port that nothing listens on: bound, then released.
int ClosedPort() {
  // The port in the address stays zero, so the system picks a free one at bind, and getsockname
  // reads the choice back.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof(addr);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

void InstallCurl() {
  pallowin::testing::UseLoopbackTransport();
}

// Members are destroyed in reverse order, the server before the harness, and TearDown runs ahead
// of both. That is what lets the transport go while the server is still answering.
class BackendCurl : public ::testing::Test {
 protected:
  void SetUp() override { InstallCurl(); }
  // Closes the client's kept-alive connections before the server stops.
  void TearDown() override { engine::WebRequest::SetTransport(nullptr); }

  // Sends the request and steps frames until its task completes. The request is taken by value, so
  // a test can keep configuring or reusing its own.
  engine::WebResponse Fetch(engine::WebRequest request) {
    auto task = request.Send();
    task.Start();
    EXPECT_TRUE(h.RunUntil([&] { return task.IsCompleted(); }, 30.0));
    return task.Result();
  }
  // The same stepping for a task that the caller has already made but not started, such as one
  // from ApiExt.
  template <class T>
  T Await(engine::Task<T>& task) {
    task.Start();
    EXPECT_TRUE(h.RunUntil([&] { return task.IsCompleted(); }, 30.0));
    return task.Result();
  }

  engine::testing::Harness h;
  EchoServer server;
};

TEST_F(BackendCurl, GetAndPostRoundTrips) {
  engine::WebRequest get = engine::WebRequest::Get(server.Url("/echo?a=1%202"));
  get.SetRequestHeader("Authorization", "Bearer t");
  const auto got = Fetch(get);
  EXPECT_TRUE(got.succeeded()) << got.error;
  EXPECT_EQ(got.responseCode, 200);
  EXPECT_EQ(got.text, "GET /echo?a=1%202 auth=Bearer t");

  engine::WebRequest post = engine::WebRequest::Post(server.Url("/echo"), R"({"x":[1,2]})");
  post.SetRequestHeader("Content-Type", "application/json");
  EXPECT_EQ(Fetch(post).text, R"(POST application/json {"x":[1,2]})");
  // With no body and no content type the two spaces of the echo stand side by side: one after
  // POST, one before the empty body.
  EXPECT_EQ(Fetch(engine::WebRequest::Post(server.Url("/echo"), "")).text, "POST  ");
  // Form encoding turns the space in the value into a plus sign.
  EXPECT_EQ(Fetch(engine::WebRequest::PostForm(server.Url("/echo"), {{"k", "a b"}})).text,
            "POST application/x-www-form-urlencoded k=a+b");
}

TEST_F(BackendCurl, SlowReplyEndsAtTheTimeOut) {
  engine::WebRequest slow = engine::WebRequest::Get(server.Url("/slow"));
  // One second, against a handler that would answer after about three.
  slow.SetTimeout(1);
  const auto response = Fetch(slow);
  EXPECT_EQ(response.result, engine::WebRequestResult::ConnectionError);
  EXPECT_NE(response.error.find("Request timeout"), std::string::npos) << response.error;
  EXPECT_TRUE(response.text.empty());
}

TEST_F(BackendCurl, RefusedConnectionIsAReadableFailure) {
  engine::WebRequest closed = engine::WebRequest::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/none");
  closed.SetTimeout(5);
  const auto response = Fetch(closed);
  EXPECT_EQ(response.result, engine::WebRequestResult::ConnectionError);
  EXPECT_FALSE(response.error.empty());
}

TEST_F(BackendCurl, ServerErrorWithJsonBodyThroughBothClients) {
  // A 500 that arrives is a protocol error, unlike the time-out and the refused connection, which
  // are connection errors. The error text is the status line; the body stays separate.
  const auto raw = Fetch(engine::WebRequest::Get(server.Url("/fail")));
  EXPECT_EQ(raw.result, engine::WebRequestResult::ProtocolError);
  EXPECT_EQ(raw.responseCode, 500);
  EXPECT_EQ(raw.error, "HTTP/1.1 500 Internal Server Error");

  DBHandler::API_ADDRESS = server.Url("/");
  auto* db = engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>();
  std::optional<std::string> errorBody;
  // The success callback is null because the failure callback is the one expected to run, and it
  // must receive the server's body rather than a transport message.
  db->Get(server.Url("/fail"), nullptr, [&](const std::string& body) { errorBody = body; });
  EXPECT_TRUE(h.RunUntil([&] { return errorBody.has_value(); }, 30.0));
  EXPECT_EQ(errorBody, R"({"code":50000,"message":"Server exploded","data":null})");

  auto table = std::make_shared<ApiConfigs>();
  // The root has no trailing slash, since the paths in the table begin with one.
  table->SetApiRoot(server.Url(""));
  // Two existing request types are pointed at the test routes, so the client's own table lookup is
  // exercised without the game's table.
  table->apiConfigs = {{ApiTypes::ShopGetInfo, ApiMethods::GET, "/fail", {}, ""},
                       {ApiTypes::EndJourney, ApiMethods::POST, "/typed", {}, ""}};
  engine::GameObject::Create("Backend")->AddComponent<BackendApiService>(table);
  auto failed = ApiExt::SendRequest<std::string>(ApiExt::CreateApiRequest(ApiTypes::ShopGetInfo, std::nullopt, ""));
  // The data field is null in this reply, yet the code and message must still come through the
  // typed envelope.
  const auto envelope = Await(failed);
  EXPECT_EQ(envelope.code, 50000);
  EXPECT_EQ(envelope.message, "Server exploded");
  auto posted = ApiExt::SendRequest<std::string>(ApiExt::CreateApiRequest(ApiTypes::EndJourney, "{\"a\":1}", ""));
  const auto accepted = Await(posted);
  EXPECT_EQ(accepted.code, 20000);
  // The route answers with the length of the body it got, and {"a":1} is seven bytes, so the body
  // arrived unwrapped and unchanged.
  EXPECT_EQ(accepted.data, "7");
}

// Many requests in flight at once complete independently.
TEST_F(BackendCurl, ManyRequestsInFlight) {
  std::vector<engine::Task<engine::WebResponse>> tasks;
  for (int i = 0; i < 20; ++i) tasks.push_back(engine::WebRequest::Get(server.Url("/echo?i=" + std::to_string(i))).Send());
  // All twenty are started before a single frame is stepped, so they overlap instead of running
  // one after another.
  for (auto& t : tasks) t.Start();
  EXPECT_TRUE(h.RunUntil([&] {
    for (auto& t : tasks)
      if (!t.IsCompleted()) return false;
    return true;
  }, 30.0));
  // The index in the reply ties each result to its own request: a mix-up between transfers would
  // show as a wrong number. Nothing follows "auth=" because no such header was set.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(tasks[i].Result().text, "GET /echo?i=" + std::to_string(i) + " auth=");
}

// Runs the path-table client and the typed API client against one dev server, both signed in with
// the same issued token.
class BackendDevServer : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallCurl();
    // Port 0 takes a free port, so the base address and API root are read after this call.
    server.Start(0);
    DBHandler::API_ADDRESS = server.BaseUrl();
    db = engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>();
    auto table = ApiConfigs::LoadFromContent();
    table->SetApiRoot(server.ApiRoot());
    engine::GameObject::Create("Backend")->AddComponent<BackendApiService>(table);
    const auto tokens = server.IssueTokens();
    // The two clients keep their tokens separately, so both must be given it.
    db->authorizationToken = tokens.accessToken;
    ApiExt::SetUserToken(tokens.accessToken);
  }
  void TearDown() override {
    engine::WebRequest::SetTransport(nullptr);
    server.Stop();
  }

  // Fetches a path through DBHandler and returns the body whichever callback ran, marking a
  // failure with the prefix "ERROR ". The callbacks write into a local, so frames are stepped here
  // until one of them has fired.
  std::optional<std::string> GetText(const std::string& path) {
    std::optional<std::string> body;
    db->Get(DBHandler::API_ADDRESS + path, [&](const std::string& b) { body = b; },
            [&](const std::string& b) { body = "ERROR " + b; });
    EXPECT_TRUE(h.RunUntil([&] { return body.has_value(); }, 30.0)) << path;
    return body;
  }

  engine::testing::Harness h;
  pallowin::devserver::DevServer server;
  DBHandler* db = nullptr;
};

TEST_F(BackendDevServer, SignInDownloadRecordsReadFromTheStandInServer) {
  std::string error;
  MessageInitUserDataCallback init;
  ASSERT_TRUE(engine::json::TryParse(*GetText(DBHandler::API_INIT_USER_DATA), init, error)) << error;
  EXPECT_EQ(init.code, 20000);
  // Checked with ASSERT because a success code alone does not show that the payload was parsed
  // into the record.
  ASSERT_TRUE(init.data && init.data->config);

  MessageUserDataCallback user;
  ASSERT_TRUE(engine::json::TryParse(*GetText(DBHandler::API_GET_USER_DATA), user, error)) << error;
  EXPECT_EQ(user.code, 20000);
  ASSERT_TRUE(user.data && user.data->dataStorage);

  GetInventoryCallback inventory;
  ASSERT_TRUE(engine::json::TryParse(*GetText(DBHandler::API_GET_INVENTORY), inventory, error)) << error;
  EXPECT_EQ(inventory.code, 20000);
  BuyTalentCallback talents;
  ASSERT_TRUE(engine::json::TryParse(*GetText(DBHandler::API_TALENTTREE_GET), talents, error)) << error;
  EXPECT_EQ(talents.code, 20000);

  auto shop = ApiExt::SendRequest<GetInfoShopData>(ApiExt::CreateApiRequest(ApiTypes::ShopGetInfo, std::nullopt, ""));
  shop.Start();
  ASSERT_TRUE(h.RunUntil([&] { return shop.IsCompleted(); }, 30.0));
  const auto info = shop.Result();
  EXPECT_EQ(info.code, 20000) << info.message;
  EXPECT_TRUE(info.data.currencies.has_value());
}

TEST_F(BackendDevServer, ExpiredTokenAnswers40012AndRaisesTheDisconnect) {
  int disconnects = 0;
  // Counts the calls, so the test can tell one disconnect from a repeated one.
  BackendApiService::SetSessionExpiredHandler([&] { ++disconnects; });
  server.AdvanceClock(std::chrono::hours(2));  // past the access token's lifetime
  auto shop = ApiExt::SendRequest<GetInfoShopData>(ApiExt::CreateApiRequest(ApiTypes::ShopGetInfo, std::nullopt, ""));
  shop.Start();
  ASSERT_TRUE(h.RunUntil([&] { return shop.IsCompleted(); }, 30.0));
  EXPECT_EQ(shop.Result().code, 40012);
  EXPECT_EQ(disconnects, 1);

  MessageCallback viaPathTable;
  std::string error;
  const auto text = GetText(DBHandler::API_GET_USER_DATA);
  ASSERT_TRUE(text);
  // The failure mark is six characters long. Removing it leaves the server's JSON, so the parse
  // works whichever callback delivered the reply.
  const std::string body = text->rfind("ERROR ", 0) == 0 ? text->substr(6) : *text;
  ASSERT_TRUE(engine::json::TryParse(body, viaPathTable, error)) << error << " " << body;
  EXPECT_EQ(viaPathTable.code, 40012);
  EXPECT_EQ(disconnects, 1) << "the path-table client leaves 40012 to its caller";
}

}  // namespace
