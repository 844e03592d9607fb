/*
 * Drives the API layer through a fake transport, from request building to the envelope the caller
 * receives. Many tests queue an answer for a path, pass a request through Send, which starts the
 * task and runs frames, and then compare the response with what the transport recorded. Tests that
 * watch overlap, destruction or request building handle the tasks themselves. The half-second
 * guard in the test table and the kinds it leaves out are conditions that some of them depend on.
 * The last test leaves this scene aside and checks the table loaded from content.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/Api/ApiExt.h"
#include "engine/core/GameObject.h"
#include "engine/net/FakeTransport.h"
#include "engine/testing/Harness.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/DisconectPanel.h"
#include "ui_shell/HUDSystem.h"

using namespace OrvaneTeam;

namespace {

constexpr const char* kRoot = "https://game.example";

std::shared_ptr<ApiConfigs> TestTable() {
  auto table = std::make_shared<ApiConfigs>();
  table->apiRoot = kRoot;
  table->preventPostRequestTime = 0.5f;
  table->apiConfigs = {
      {ApiTypes::EndJourney, ApiMethods::POST, "/journey/end", {}, "application/json"},
      {ApiTypes::ClaimEventReward, ApiMethods::POST, "/event/claim", {}, "application/json"},
      {ApiTypes::UserUpdateDisplayName, ApiMethods::POST, "/user/name", {}, "application/json"},
      {ApiTypes::UserUpdateAvatar, ApiMethods::POST, "/user/avatar", {}, "application/json"},
      {ApiTypes::GetLeaderBoard, ApiMethods::GET, "/leaderboard", {}, "application/json"},
      {ApiTypes::ShopGetInfo, ApiMethods::GET, "/shop/info", {}, "application/json"},
      {ApiTypes::GuildLeave, ApiMethods::POST, "/guild/leave", {}, "application/json"},
  };
  return table;
}

class BackendApi : public ::testing::Test {
 protected:
  void SetUp() override {
    service = engine::GameObject::Create("Backend")->AddComponent<BackendApiService>(TestTable());
  }

  // Runs one request to its end and returns the envelope. A request refused on the spot completes
  // inside Start and needs no frames; otherwise the default of two frames must cover the scripted
  // delay, so a slower answer needs a larger count. GET callers pass nullopt as the body.
  template <class T>
  ApiResponseData<T> Send(ApiTypes type, std::optional<std::string> body = "{}", int frames = 2) {
    auto task = ApiExt::SendRequest<T>(ApiExt::CreateApiRequest(type, std::move(body), "application/json"));
    task.Start();
    if (!task.IsCompleted()) h.RunFrames(frames);
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
  }

  engine::testing::Harness h;
  std::shared_ptr<engine::FakeTransport> fake = engine::FakeTransport::Install();
  BackendApiService* service = nullptr;
};

TEST_F(BackendApi, KindWithoutEntryAnswersAtOnceWithoutSending) {
  const ApiRequestData request = ApiExt::CreateApiRequest(ApiTypes::GuildCreate, "{}", "application/json");
  // A kind missing from the table still yields a request object, marked invalid and without an
  // address, so the failure appears as an ordinary envelope when it is sent.
  EXPECT_FALSE(request.isValid);
  EXPECT_TRUE(request.Uri.empty());
  auto task = ApiExt::SendRequest<std::string>(request);
  task.Start();
  ASSERT_TRUE(task.IsCompleted());
  const auto response = task.Result();
  EXPECT_EQ(response.code, 0);
  EXPECT_FALSE(response.message.empty());
  EXPECT_TRUE(fake->requests().empty());
}

TEST_F(BackendApi, GetUriEncodesParametersInTheirOrder) {
  ApiRequestData board = ApiExt::CreateApiRequest(ApiTypes::GetLeaderBoard, std::nullopt, "application/json");
  EXPECT_EQ(ApiExt::GetRequestUri(board), "https://game.example/leaderboard");
  ApiRequestData copy = board;  // copies share their fields
  copy.parameters.Add("type", "1");
  copy.parameters.Add("scope", "0");
  // Added through the original after two additions through the copy, and it comes last in the
  // address: both write to one list, kept in the order of the calls.
  board.parameters.Add("keyword", "a b&c=d");
  // Form encoding turns the space into +, the ampersand into %26 and the equals sign into %3D;
  // left as they are, the last two would read as parameter separators.
  EXPECT_EQ(ApiExt::GetRequestUri(board), "https://game.example/leaderboard?type=1&scope=0&keyword=a+b%26c%3Dd");
  ApiRequestData post = ApiExt::CreateApiRequest(ApiTypes::GuildLeave, std::nullopt, "application/json");
  post.parameters.Add("x", "1");
  EXPECT_EQ(ApiExt::GetRequestUri(post), "https://game.example/guild/leave");
}

// The guard holds back a POST of the same kind within 0.5 s of the last one let through; other kinds and GETs
// go. A dropped POST is a failure with a message, and does not move the guard.
TEST_F(BackendApi, PostGuardTimelinePerKind) {
  fake->RespondAlways("", 200, R"({"code":20000,"message":"ok","data":"x"})");
  EXPECT_EQ(Send<std::string>(ApiTypes::EndJourney).code, 20000);  // t = 0
  h.AdvanceWallClock(engine::TimeSpan::FromSeconds(0.3));
  const auto dropped = Send<std::string>(ApiTypes::EndJourney);  // t = 0.3
  EXPECT_EQ(dropped.code, 0);
  EXPECT_FALSE(dropped.message.empty());
  EXPECT_EQ(Send<std::string>(ApiTypes::ClaimEventReward).code, 20000) << "another kind is not held back";
  EXPECT_EQ(Send<std::string>(ApiTypes::ShopGetInfo, std::nullopt).code, 20000) << "GETs are never held back";
  // The clock now stands 0.5 s after the first send. Had the drop at 0.3 s moved the guard, only
  // 0.2 s would have passed and the next send would be dropped as well.
  h.AdvanceWallClock(engine::TimeSpan::FromSeconds(0.2));
  EXPECT_EQ(Send<std::string>(ApiTypes::EndJourney).code, 20000);  // 0.5 s after the first
  EXPECT_EQ(Send<std::string>(ApiTypes::UserUpdateDisplayName).code, 20000);
  EXPECT_EQ(Send<std::string>(ApiTypes::UserUpdateAvatar).code, 20000) << "name and avatar go together";

  std::vector<std::string> urls;
  for (const auto& r : fake->requests()) urls.push_back(r.url());
  EXPECT_EQ(urls, (std::vector<std::string>{
                      "https://game.example/journey/end", "https://game.example/event/claim",
                      "https://game.example/shop/info", "https://game.example/journey/end",
                      "https://game.example/user/name", "https://game.example/user/avatar"}));
}

TEST_F(BackendApi, EnvelopeTable) {
  // One row is one reply and the envelope it must become. The HTTP status and the envelope's code
  // are separate columns because they can disagree.
  struct Case {
    const char* name;
    long status;
    const char* body;
    int code;
    bool success;
    const char* message;  // a fragment
  };
  // Where the body holds a readable envelope, its code wins over the HTTP status: 404 with 40400
  // gives 40400. Otherwise the code is 0, and the message says whether the body was unreadable or
  // the HTTP request failed. The value 99999999999 does not fit a 32-bit code, so that row counts
  // as unreadable rather than as a wrapped number.
  const Case cases[] = {
      {"code 200", 200, R"({"code":200,"message":"fine","data":"d"})", 200, true, "fine"},
      {"code 20000", 200, R"({"code":20000,"message":"ok","data":"d"})", 20000, true, "ok"},
      {"other letter case", 200, R"({"Code":20000,"MESSAGE":"ok","Data":"d"})", 20000, true, "ok"},
      {"failure code", 200, R"({"code":40001,"message":"not enough gems"})", 40001, false, "not enough gems"},
      {"HTTP error with envelope", 404, R"({"code":40400,"message":"missing"})", 40400, false, "missing"},
      {"not JSON", 200, "<html>hello</html>", 0, false, "could not be read"},
      {"empty body", 200, "", 0, false, "could not be read"},
      {"HTTP error without envelope", 500, "Internal error", 0, false, "HTTP/1.1 500"},
      {"object where text is due", 200, R"({"code":20000,"data":{"url":"x"}})", 0, false, "could not be read"},
      {"code out of range", 200, R"({"code":99999999999})", 0, false, "could not be read"},
  };
  for (const auto& c : cases) {
    fake->Respond("/shop/info", c.status, c.body);
    // A GET, so the repeat guard does not hold back rows that follow each other at once.
    const auto response = Send<std::string>(ApiTypes::ShopGetInfo, std::nullopt);
    EXPECT_EQ(response.code, c.code) << c.name;
    EXPECT_EQ(ApiExt::IsSuccess(response), c.success) << c.name;
    EXPECT_NE(response.message.find(c.message), std::string::npos) << c.name << ": " << response.message;
  }
}

TEST_F(BackendApi, TransportFailureCarriesAReadableMessage) {
  fake->FailConnection("/shop/info", "Cannot connect to destination host");
  const auto response = Send<std::string>(ApiTypes::ShopGetInfo, std::nullopt);
  EXPECT_EQ(response.code, 0);
  EXPECT_EQ(response.message, "The server could not be reached: Cannot connect to destination host");
  EXPECT_TRUE(h.HasLog("BackendApiService SEND path: /shop/info, responseText: "));
}

TEST_F(BackendApi, TextPayloadAcceptsNumbersAndTryParseJsonDataGivesTheData) {
  // The payload is a bare number while the caller asks for text; it is converted to its digits. An
  // object in the same place is refused, as the envelope table shows.
  fake->Respond("/shop/info", 200, R"({"code":20000,"data":250})");
  const auto response = Send<std::string>(ApiTypes::ShopGetInfo, std::nullopt);
  std::string data;
  EXPECT_TRUE(ApiExt::TryParseJsonData(response, data));
  EXPECT_EQ(data, "250");
  ApiResponseData<int> failed;
  failed.code = 40001;
  failed.data = 7;
  int number = 0;
  // False reports the failure code, but the data is copied out all the same, so a caller has to
  // test the result and not whether the output changed.
  EXPECT_FALSE(ApiExt::TryParseJsonData(failed, number));
  EXPECT_EQ(number, 7);
}

TEST_F(BackendApi, ExpiredLoginShowsTheDisconnectPanelAndStillReturnsTheEnvelope) {
  RegisterUiShellTemplates();
  HUDSystem* hud = CreateHud();
  h.RunFrames(1);
  // The HTTP status is 200, so it is the 40012 in the envelope that brings up the panel.
  fake->Respond("/shop/info", 200, R"({"code":40012,"message":"Token expired"})");
  const auto response = Send<std::string>(ApiTypes::ShopGetInfo, std::nullopt);
  EXPECT_EQ(response.code, 40012);
  EXPECT_EQ(response.message, "Token expired");
  EXPECT_FALSE(ApiExt::IsSuccess(response));
  EXPECT_NE(hud->GetActivePanel<DisconectPanel>(), nullptr);
}

TEST_F(BackendApi, ExpiredLoginUsesAnInstalledHandler) {
  int shown = 0;
  // The handler takes over the reaction to 40012, and this test builds no HUD. The first reply
  // calls it and the second, a success, does not, which leaves the count at 1.
  BackendApiService::SetSessionExpiredHandler([&] { ++shown; });
  fake->Respond("/shop/info", 401, R"({"code":40012,"message":"Token expired"})");
  fake->Respond("/shop/info", 200, R"({"code":20000})");
  Send<std::string>(ApiTypes::ShopGetInfo, std::nullopt);
  Send<std::string>(ApiTypes::ShopGetInfo, std::nullopt);
  EXPECT_EQ(shown, 1);
}

TEST_F(BackendApi, IsRequestingCountsRequestsInFlight) {
  // The last argument delays the answer in frames. With 1 and 4, the first reply is in after three
  // frames and the second is still out; three more frames bring it in.
  fake->Respond("/shop/info", 200, R"({"code":20000})", 1);
  fake->Respond("/leaderboard", 200, R"({"code":20000})", 4);
  auto a = ApiExt::SendRequest<std::string>(ApiExt::CreateApiRequest(ApiTypes::ShopGetInfo, std::nullopt, ""));
  auto b = ApiExt::SendRequest<std::string>(ApiExt::CreateApiRequest(ApiTypes::GetLeaderBoard, std::nullopt, ""));
  EXPECT_FALSE(ApiExt::IsRequesting());
  a.Start();
  b.Start();
  EXPECT_EQ(service->requestsInFlight(), 2);
  h.RunFrames(3);
  ASSERT_TRUE(a.IsCompleted());
  EXPECT_TRUE(ApiExt::IsRequesting()) << "the second is still in flight";
  EXPECT_EQ(service->requestsInFlight(), 1);
  h.RunFrames(3);
  ASSERT_TRUE(b.IsCompleted());
  EXPECT_FALSE(ApiExt::IsRequesting());
}

TEST_F(BackendApi, BodiesFormsHeadersAndTokens) {
  fake->RespondAlways("", 200, R"({"code":20000})");
  ApiExt::SetUserToken("secret-token");
  // The content type asked for here is not what goes out: the request with this body is sent as
  // application/json.
  ApiRequestData json = ApiExt::CreateApiRequest(ApiTypes::EndJourney, R"({"a":1})", "text/plain");
  ApiExt::SetUserToken("newer-token");  // the request keeps the token it was built with
  json.headers.Add("X-Trace", "7");
  // Without a body the parameters become the content, form-encoded, and the content type follows:
  // guild id with a&b is sent as guild+id=a%26b.
  ApiRequestData form = ApiExt::CreateApiRequest(ApiTypes::GuildLeave, std::nullopt, "application/json");
  form.parameters.Add("guild id", "a&b");
  ApiExt::SetUserToken("");
  const ApiRequestData anonymous = ApiExt::CreateApiRequest(ApiTypes::ShopGetInfo, std::nullopt, "");
  for (auto* r : {&json, &form}) {
    auto task = ApiExt::SendRequest<std::string>(*r);
    task.Start();
    h.RunFrames(2);
  }
  auto task = ApiExt::SendRequest<std::string>(anonymous);
  task.Start();
  h.RunFrames(2);

  const auto& sent = fake->requests();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].body(), R"({"a":1})");
  EXPECT_EQ(sent[0].GetRequestHeader("Content-Type"), "application/json");
  EXPECT_EQ(sent[0].GetRequestHeader("Authorization"), "Bearer secret-token");
  EXPECT_EQ(sent[0].GetRequestHeader("X-Trace"), "7");
  EXPECT_EQ(sent[0].timeout(), 30);
  EXPECT_EQ(sent[1].method(), "POST");
  EXPECT_EQ(sent[1].body(), "guild+id=a%26b");
  EXPECT_EQ(sent[1].GetRequestHeader("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(sent[1].GetRequestHeader("Authorization"), "Bearer newer-token");
  EXPECT_FALSE(sent[2].GetRequestHeader("Authorization"));
  EXPECT_TRUE(h.HasLog(R"(BackendApiService CREATE uri: https://game.example/journey/end, body: {"a":1})"));
  // The creation line logs address and body; neither token may show up in the log, though both
  // went out in headers.
  EXPECT_FALSE(h.HasLog("secret-token"));
  EXPECT_FALSE(h.HasLog("newer-token"));
}

// Notes the code of each reply it hears. The optional during hook runs inside the callback, which
// lets a test change the listener list while a reply is being handed out.
struct RecordingListener : IApiOnResponse {
  std::vector<int> codes;
  std::function<void()> during;
  void OnResponse(const ApiRequestData&, const ApiResponse& response) override {
    codes.push_back(response.code);
    if (during) during();
  }
};

TEST_F(BackendApi, ListenersHearEveryReplyOfTheirKind) {
  fake->Respond("/shop/info", 200, R"({"code":20000})");
  fake->Respond("/shop/info", 200, "garbage");
  RecordingListener first;
  RecordingListener second;
  auto gone = std::make_unique<RecordingListener>();
  ApiExt::AddResponseHandle(&first, ApiTypes::ShopGetInfo);
  // Added a second time to show that a repeat does not count: one reply is heard once.
  ApiExt::AddResponseHandle(&first, ApiTypes::ShopGetInfo);
  ApiExt::AddResponseHandle(&second, ApiTypes::ShopGetInfo);
  ApiExt::AddResponseHandle(gone.get(), ApiTypes::ShopGetInfo);
  gone.reset();  // a destroyed listener leaves the list
  // Leaves the list from inside the first reply, so it hears that one and misses the second, while
  // first still hears both. The unreadable second reply is heard as code 0.
  second.during = [&] { ApiExt::RemoveResponseHandle(&second, ApiTypes::ShopGetInfo); };
  Send<std::string>(ApiTypes::ShopGetInfo, std::nullopt);
  Send<std::string>(ApiTypes::ShopGetInfo, std::nullopt);
  EXPECT_EQ(first.codes, (std::vector<int>{20000, 0}));
  EXPECT_EQ(second.codes, (std::vector<int>{20000}));
  EXPECT_EQ(ApiExt::ResponseHandles()[ApiTypes::ShopGetInfo].size(), 1u);
}

TEST_F(BackendApi, ServiceDestroyedMidRequestLeavesTheCallerAnEnvelope) {
  fake->Respond("/shop/info", 200, R"({"code":20000})", 2);
  auto task = ApiExt::SendRequest<std::string>(ApiExt::CreateApiRequest(ApiTypes::ShopGetInfo, std::nullopt, ""));
  task.Start();
  // The answer is two frames away when the service goes. The started task must not depend on the
  // service to finish, and the service pointer is not to be used from here on.
  engine::Object::Destroy(&service->gameObject());
  h.RunFrames(4);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result().code, 20000);
  EXPECT_EQ(ApiExt::Service(), nullptr);
}

TEST_F(BackendApi, QueueCountsDownWhileItHoldsRequests) {
  ApiExt::EnqueueRequest(ApiExt::CreateApiRequest(ApiTypes::ShopGetInfo, std::nullopt, ""));
  EXPECT_EQ(service->_requestQueues.size(), 1u);
  h.RunFrames(1);
  // The field is a countdown, not a point in time: the first frame sets it to the table's 0.5 s
  // and the next one takes time off.
  EXPECT_FLOAT_EQ(service->_lastRequestTime, 0.5f);
  h.RunFrames(1);
  EXPECT_LT(service->_lastRequestTime, 0.5f);
  EXPECT_TRUE(fake->requests().empty()) << "queued requests are not sent";
}

TEST(BackendApiTable, ContentTableCoversEveryKindTheGameSends) {
  engine::testing::Harness h;
  const auto table = ApiConfigs::LoadFromContent();
  EXPECT_EQ(table->preventPostRequestTime, 0.5f);
  EXPECT_FALSE(table->ApiRoot().empty());
  // Each path checked below for the GET kinds begins with a slash, so a root that ended in one
  // would double it.
  EXPECT_NE(table->ApiRoot().back(), '/');
  const ApiTypes reads[] = {ApiTypes::GuildGetJoinRequests, ApiTypes::GuildGetUserGuild, ApiTypes::GuildSearch,
                            ApiTypes::GuildGetAllGuilds, ApiTypes::ShopGetInfo, ApiTypes::GetLeaderBoard,
                            ApiTypes::GetWalletInfo, ApiTypes::GetWebUrlMint};
  const ApiTypes bodies[] = {ApiTypes::GuildAcceptJoinRequest, ApiTypes::GuildBuyShopItem,
                             ApiTypes::GuildChangeMemberRole, ApiTypes::GuildCreate, ApiTypes::GuildKickMember,
                             ApiTypes::GuildRejectJoinRequest, ApiTypes::GuildSendRequestJoinGuild,
                             ApiTypes::GuildUpdateGuildInfo, ApiTypes::JoinGuild, ApiTypes::EquipmentDisintegration,
                             ApiTypes::EquipmentDisintegrationMultiple, ApiTypes::ShopBuyPack, ApiTypes::ShopOpenChest,
                             ApiTypes::ShopChooseItem, ApiTypes::JourneyStart, ApiTypes::EndJourney,
                             ApiTypes::FlipCardEvent, ApiTypes::SlotMachineEvent, ApiTypes::NormalEvent,
                             ApiTypes::SweepJourney, ApiTypes::GetEvent, ApiTypes::ClaimEventReward,
                             ApiTypes::UserUpdateDisplayName, ApiTypes::UserUpdateAvatar};
  for (const ApiTypes t : reads) {
    const ApiConfigData* entry = table->Find(t);
    ASSERT_NE(entry, nullptr) << engine::EnumToString(t);
    EXPECT_EQ(entry->apiMethod, ApiMethods::GET) << engine::EnumToString(t);
    EXPECT_EQ(entry->apiPath.front(), '/');
  }
  for (const ApiTypes t : bodies) {
    const ApiConfigData* entry = table->Find(t);
    ASSERT_NE(entry, nullptr) << engine::EnumToString(t);
    EXPECT_EQ(entry->apiMethod, ApiMethods::POST) << engine::EnumToString(t);
  }
  // For these kinds the entry has to exist, but its method is left open.
  for (const ApiTypes t : {ApiTypes::GuildClaimGuildBossReward, ApiTypes::GuildDelete, ApiTypes::GuildDonateGuild,
                           ApiTypes::GuildLeave, ApiTypes::GuildApproveAll, ApiTypes::GuildRejectAll,
                           ApiTypes::ConnectWallet}) {
    EXPECT_NE(table->Find(t), nullptr) << engine::EnumToString(t);
  }
}

}  // namespace
